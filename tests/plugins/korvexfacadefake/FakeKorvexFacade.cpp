// A fake IKorvexFacade for tests. The account values live in memory only.
// QueryFileType answers without a network: the file type is the value of a
// "filetype=" parameter in the URL's query (up to "&" or the end), and an
// URL without one stands for a failed request (empty answer). Everything
// else answers as the real facade does when its host objects are missing.
// Main thread only.
#include <string>

#include "CPMUnknown.h"
#include "IKorvexFacade.h"
#include "PlugIn.h"
#include "StringUtils.h"

namespace {

// Answers IKorvexFacade calls from its own fields and arguments alone. Each account setter passes
// its field to Store, and the matching getters hand that field back as wide text or, through
// Convert, as UTF-8. No setter touches another field, and the file type is worked out from the URL
// passed in, so calls need no particular order. The token exchanges and resolution switches refuse
// whatever they are given.
constexpr uint32 kFakeKorvexFacadeImpl = 0x7E1001;

class FakeKorvexFacade : public CPMUnknown<IKorvexFacade> {
 public:
  explicit FakeKorvexFacade(IPMUnknown* boss) : CPMUnknown<IKorvexFacade>(boss) {}

  void NoteURL(const std::string&) override {}
  // False even for a URL whose file type QueryFileType can tell; the two answers are not linked.
  bool IsURLReachable(const std::string&) override { return false; }
  PMString QueryFileType(const std::string& url) override {
    static constexpr std::string_view kParameter = "filetype=";
    std::size_t start = url.find(kParameter);
    if (start == std::string::npos) return PMString();
    // Moves past the name to the value: in "a?filetype=png&w=2" the match is at 2, so start
    // becomes 11.
    start += kParameter.size();
    // With '&' at 14 this is substr(11, 3), "png". Without '&', find returns npos and the count
    // far exceeds the text, which substr cuts at its end. A URL ending in "filetype=" leaves start
    // equal to its length, which substr still accepts, giving empty text.
    return PMString(url.substr(start, url.find('&', start) - start));
  }
  bool SendTokensToPanel() override { return false; }
  bool RequestTokensFromPanel() override { return false; }
  bool RequestTokensAgain() override { return false; }

  ErrorCode SetSpareText(const WideString& value) override { return Store(spareText_, value); }
  void GetSpareText(WideString& value) const override { value = spareText_; }
  void GetSpareText(std::string& value) const override { Convert(spareText_, value); }
  ErrorCode SetAccountURL(const WideString& value) override { return Store(accountURL_, value); }
  void GetAccountURL(WideString& value) const override { value = accountURL_; }
  void GetAccountURL(std::string& value) const override { Convert(accountURL_, value); }
  ErrorCode SetAccessToken(const WideString& value) override { return Store(accessToken_, value); }
  void GetAccessToken(WideString& value) const override { value = accessToken_; }
  void GetAccessToken(std::string& value) const override { Convert(accessToken_, value); }
  ErrorCode SetRefreshToken(const WideString& value) override { return Store(refreshToken_, value); }
  void GetRefreshToken(WideString& value) const override { value = refreshToken_; }
  void GetRefreshToken(std::string& value) const override { Convert(refreshToken_, value); }
  ErrorCode SetClientID(const WideString& value) override { return Store(clientID_, value); }
  void GetClientID(WideString& value) const override { value = clientID_; }
  void GetClientID(std::string& value) const override { Convert(clientID_, value); }
  ErrorCode SetClientSecret(const WideString& value) override { return Store(clientSecret_, value); }
  void GetClientSecret(WideString& value) const override { value = clientSecret_; }
  void GetClientSecret(std::string& value) const override { Convert(clientSecret_, value); }

  ErrorCode SwitchToHighRes(const UIDRef&, bool) override { return kFailure; }
  ErrorCode SwitchToHighRes(const UIDList&, bool) override { return kFailure; }
  ErrorCode SwitchToLowRes(const UIDRef&, bool) override { return kFailure; }
  ErrorCode SwitchToLowRes(const UIDList&, bool) override { return kFailure; }
  // Empty even after a switch has returned kFailure, so a caller gets the failure without a
  // reason.
  std::string GetSwitchFailure(const UIDRef&) const override { return {}; }

 private:
  // The setter picks the field by passing it by reference. The old value is overwritten without a
  // comparison, and kSuccess is the only result.
  static ErrorCode Store(WideString& field, const WideString& value) {
    field = value;
    return kSuccess;
  }
  static void Convert(const WideString& text, std::string& out) { StringUtils::ConvertWideStringToUTF8(text, out); }

  WideString spareText_;
  WideString accountURL_;
  WideString accessToken_;
  WideString refreshToken_;
  WideString clientID_;
  WideString clientSecret_;
};

}  // namespace

CREATE_PMINTERFACE(FakeKorvexFacade, kFakeKorvexFacadeImpl);
