// The Korvex service client's facade on the host's utilities boss: the
// account values pushed by the Korvex panel, the panel events, two small
// service requests and the resolution switches.
#pragma once

#include <string>

#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDList.h"
#include "UIDRef.h"
#include "VarnelConnectorID.h"
#include "WideString.h"

// Obtained with UtilsBoss::QueryUtils<IKorvexFacade>(). The value getters and
// setters may be called from any thread: each value has its own lock guarding
// its wide and UTF-8 copies, and a setter takes the token store's lock after
// its value's lock, never the reverse. The switch operations create commands
// and belong on the main thread. Nothing throws.
//
// Each value has two getters of one name: the wide copy and the UTF-8 copy,
// filled into the caller's string (replacing its content).
class IKorvexFacade : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IKORVEXFACADE;

  // Called for every URL the place scripting places; does nothing.
  virtual void NoteURL(const std::string& url) = 0;
  // A HEAD probe of `url` through the https proxy, without a token; true for
  // a completed transfer answered 200 (or with no status at all).
  virtual bool IsURLReachable(const std::string& url) = 0;
  // The "filetype" member of the service's answer for `url`, asked with the
  // access token and the subscription key; empty when the request fails in
  // any way. Blocks the calling thread for the request.
  virtual PMString QueryFileType(const std::string& url) = 0;
  // Sends the access and refresh tokens to the Korvex panel unless the access
  // token equals the one last sent (then true without sending). False without
  // the event service or when the dispatch fails.
  virtual bool SendTokensToPanel() = 0;
  // Asks the Korvex panel to push its tokens; true when the event was dispatched.
  virtual bool RequestTokensFromPanel() = 0;
  // The same as RequestTokensFromPanel, used after tokens stopped working.
  virtual bool RequestTokensAgain() = 0;

  // Setters persist the value (secrets in protected form) and update the
  // in-memory copies; the four token values also update the token store.
  // 1 without the session data object or its database, and then nothing
  // changes.
  virtual ErrorCode SetSpareText(const WideString& value) = 0;
  virtual void GetSpareText(WideString& value) const = 0;
  virtual void GetSpareText(std::string& value) const = 0;
  // The account URL ends with "/"; it is the base of the token URL and of the
  // workflow API URLs.
  virtual ErrorCode SetAccountURL(const WideString& value) = 0;
  virtual void GetAccountURL(WideString& value) const = 0;
  virtual void GetAccountURL(std::string& value) const = 0;
  // Also sets the token store's access token and its time to now.
  virtual ErrorCode SetAccessToken(const WideString& value) = 0;
  virtual void GetAccessToken(WideString& value) const = 0;
  virtual void GetAccessToken(std::string& value) const = 0;
  virtual ErrorCode SetRefreshToken(const WideString& value) = 0;
  virtual void GetRefreshToken(WideString& value) const = 0;
  virtual void GetRefreshToken(std::string& value) const = 0;
  // Also sets the token store's client id, even to empty text.
  virtual ErrorCode SetClientID(const WideString& value) = 0;
  // Empty unless set or stored: the token store's default is not reported.
  virtual void GetClientID(WideString& value) const = 0;
  virtual void GetClientID(std::string& value) const = 0;
  // Also sets the token store's client secret, even to empty text.
  virtual ErrorCode SetClientSecret(const WideString& value) = 0;
  virtual void GetClientSecret(WideString& value) const = 0;
  virtual void GetClientSecret(std::string& value) const = 0;

  // Switch link resources to the high-resolution original (or, below, to the
  // low-resolution rendition) by processing the switch command with the
  // resources as its item list and `boolData` as its boolean data, which the
  // switch commands do not read. The command's result; 1 when the command
  // cannot be created.
  virtual ErrorCode SwitchToHighRes(const UIDRef& resource, bool boolData) = 0;
  virtual ErrorCode SwitchToHighRes(const UIDList& resources, bool boolData) = 0;
  virtual ErrorCode SwitchToLowRes(const UIDRef& resource, bool boolData) = 0;
  virtual ErrorCode SwitchToLowRes(const UIDList& resources, bool boolData) = 0;
  // Why the last switch of `resource` (through the calls above) left it at
  // its resolution: what failed when its other rendition was fetched (the
  // HTTP status, libcurl's text, ...). Empty when that switch did not fail
  // so, or when its state tells all there is. Main thread.
  virtual std::string GetSwitchFailure(const UIDRef& resource) const = 0;
};
