// The Korvex service client's facade (IKorvexFacade on the utilities boss).
#pragma once

#include <array>
#include <map>
#include <utility>
#include <string>

#include "CPMUnknown.h"
#include "IWStringDataPersist.h"
#include "IKorvexFacade.h"
#include "korvex/FacadeValue.h"

// Keeps the six account values pushed by the Korvex panel (persistently in
// the session data, secrets in protected form, and as locked in-memory
// copies), mirrors the token values into the process's token store, raises
// the panel events and makes the probe and file-type requests.
//
// Threads: getters, the panel events and the two requests may run on any
// thread; setters, the start-up load (the constructor) and the switch
// operations touch host objects and belong on the main thread. Nothing
// throws out of an operation.
class KorvexFacade : public CPMUnknown<IKorvexFacade> {
 public:
  // The six values, in the order of their persistent string IDs.
  enum class Value { kSpareText, kAccountURL, kAccessToken, kRefreshToken, kClientID, kClientSecret };
  static constexpr std::size_t kValueCount = 6;

  // Loads the stored values when created on the main thread. The host makes
  // the utilities boss there once the session data is read, and the model's
  // start-up service queries the facade, so the values are in memory (and in
  // the token store) before any worker thread exists; getters never load.
  explicit KorvexFacade(IPMUnknown* boss);

  void NoteURL(const std::string& url) override;
  bool IsURLReachable(const std::string& url) override;
  PMString QueryFileType(const std::string& url) override;
  bool SendTokensToPanel() override;
  bool RequestTokensFromPanel() override;
  bool RequestTokensAgain() override;

  ErrorCode SetSpareText(const WideString& value) override { return SetValue(Value::kSpareText, value); }
  void GetSpareText(WideString& value) const override { At(Value::kSpareText).Get(value); }
  void GetSpareText(std::string& value) const override { At(Value::kSpareText).Get(value); }
  ErrorCode SetAccountURL(const WideString& value) override { return SetValue(Value::kAccountURL, value); }
  void GetAccountURL(WideString& value) const override { At(Value::kAccountURL).Get(value); }
  void GetAccountURL(std::string& value) const override { At(Value::kAccountURL).Get(value); }
  ErrorCode SetAccessToken(const WideString& value) override { return SetValue(Value::kAccessToken, value); }
  void GetAccessToken(WideString& value) const override { At(Value::kAccessToken).Get(value); }
  void GetAccessToken(std::string& value) const override { At(Value::kAccessToken).Get(value); }
  ErrorCode SetRefreshToken(const WideString& value) override { return SetValue(Value::kRefreshToken, value); }
  void GetRefreshToken(WideString& value) const override { At(Value::kRefreshToken).Get(value); }
  void GetRefreshToken(std::string& value) const override { At(Value::kRefreshToken).Get(value); }
  ErrorCode SetClientID(const WideString& value) override { return SetValue(Value::kClientID, value); }
  void GetClientID(WideString& value) const override { At(Value::kClientID).Get(value); }
  void GetClientID(std::string& value) const override { At(Value::kClientID).Get(value); }
  ErrorCode SetClientSecret(const WideString& value) override { return SetValue(Value::kClientSecret, value); }
  void GetClientSecret(WideString& value) const override { At(Value::kClientSecret).Get(value); }
  void GetClientSecret(std::string& value) const override { At(Value::kClientSecret).Get(value); }

  ErrorCode SwitchToHighRes(const UIDRef& resource, bool boolData) override;
  ErrorCode SwitchToHighRes(const UIDList& resources, bool boolData) override;
  ErrorCode SwitchToLowRes(const UIDRef& resource, bool boolData) override;
  ErrorCode SwitchToLowRes(const UIDList& resources, bool boolData) override;
  std::string GetSwitchFailure(const UIDRef& resource) const override;

  // When the token store holds the pair of a renewal the facade does not
  // keep yet (RefreshTokens counts each), stores and keeps that pair as the
  // access and refresh tokens and tells the panel; true when it took one. A
  // renewal spends the old refresh token at the service, so its pair must
  // reach the stored values whether or not the check that renewed ever has
  // its result applied (its document may close first). Main thread: it
  // writes the session data; false elsewhere or when storing fails.
  bool TakeRenewedTokens();

 private:
  FacadeValue& At(Value which) { return values_[static_cast<std::size_t>(which)]; }
  const FacadeValue& At(Value which) const { return values_[static_cast<std::size_t>(which)]; }

  void LoadStoredValues();
  void ProtectPlainSecret(Value which, IWStringDataPersist& stored, const WideString& value);
  // Writes the value's persistent string (secrets protected); false without
  // the session data object or its database, or when a secret cannot be protected.
  bool StoreValue(Value which, const WideString& value);
  ErrorCode SetValue(Value which, const WideString& value);
  bool RaisePanelEvent(const char* type, const std::string* data);
  // Processes the switch command `commandClass` and keeps, per resource of
  // `resources`, why its fetch failed.
  ErrorCode ProcessSwitch(ClassID commandClass, const UIDList& resources, bool boolData);

  std::array<FacadeValue, kValueCount> values_;
  std::map<std::pair<const IDataBase*, UID>, std::string> switchFailures_;  // main thread
};

// KorvexFacade::TakeRenewedTokens of the facade on the utilities boss; false
// when it took nothing or is not this plug-in's. Main thread.
bool TakeRenewedTokensIntoFacade();
