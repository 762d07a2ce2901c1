// The self-contained record of one link state check: what the check was
// given (copied from the document, the session and the preferences while
// gathering) and what processing found.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "AsyncWorkPacket.h"
#include "IDTime.h"
#include "PMTypes.h"
#include "URI.h"
#include "WideString.h"
#include "config/TransferSettings.h"

class IDataBase;

// Belongs to one thread at a time: the gathering thread fills it, one worker
// thread (or the calling thread of a synchronous check) processes it, the
// completion thread applies it. It has no lock. Owns copies of every value
// except `database`, which the host keeps open for as long as the check's
// job may run (a document is closed only after its jobs were cancelled).
//
// The public members are inputs: set while gathering, only read afterwards.
// The values processing may change are private; each setter stores a new
// value and raises the value's change flag when the value differs from the
// stored one (texts byte for byte, URIs and times by their equality). The
// application phase reads the flags to learn what changed.
class HTTPLinkResourceStatePacket : public AsyncWorkPacket {
 public:
  // The change flags, one per changeable value, and the refresh failure
  // raised by the token functions.
  enum class Change : int32 {
    kAccessToken,
    kRefreshToken,
    kResourceURI,
    kHighURL,
    kLowURL,
    kName,
    kState,
    kUnauthenticated,
    kUnauthorized,
    kStamp,
    kModificationTime,
    kSize,
    kTokenRefreshFailed,
  };
  static constexpr std::size_t kChangeCount = 13;

  HTTPLinkResourceStatePacket() = default;
  ~HTTPLinkResourceStatePacket() override = default;
  HTTPLinkResourceStatePacket(const HTTPLinkResourceStatePacket&) = default;
  HTTPLinkResourceStatePacket& operator=(const HTTPLinkResourceStatePacket&) = default;

  // Inputs, in the order they are gathered.
  // Applied at once (a check made on the calling thread, or one of a parallel
  // batch waited for) rather than queued with its command scheduled.
  bool synchronous = false;
  bool notifyObservers = true;  // the state-update command tells the resource's observers what it changed
  IDataBase* database = nullptr;  // the document; not owned
  UID resourceUID = kInvalidUID;
  bool isKorvexAsset = false;
  bool isWorkflowFile = false;
  bool isHighResolution = true;
  bool isHTTPS = false;
  bool verifyCertificate = true;
  uint32 connectTimeout = 0;  // seconds; 0 leaves libcurl's default
  // Seconds without a received byte before a request is abandoned; 0 no bound.
  uint32 stallTimeout = kDefaultStallTimeout;
  // Seconds the whole check (every request of it) may take; 0 no bound.
  uint32 stateTimeout = kDefaultStateTimeout;
  std::string proxyServer;
  uint32 proxyPort = 0;
  std::string proxyCredentials;  // "user:password"; never logged unmasked
  std::string accountURL;        // ends with "/"
  std::string resourceURIText;
  std::string stateURL;
  std::string workflowKey;  // the asset identifier that names a workflow answer's entry
  bool logState = false;
  bool logAuthRefresh = false;
  // The token store's generation (TokenValues::generation) when the check
  // last took tokens from it or found it unable to give any; kNoTokenGeneration
  // while the check has not looked at the store. Written by the token
  // functions, read by the result application (one panel request per
  // generation).
  static constexpr uint64 kNoTokenGeneration = ~uint64{0};
  uint64 tokenGeneration = kNoTokenGeneration;
  // The token store's count of ended renewals (TokenStore::EndedRenewals)
  // when the check was gathered: a renewal that ended after it, for the
  // generation the check holds, is one the check waited for, and its
  // failure is the check's. kNoRenewalCount until gathered; the token
  // functions then note the count when they are first called.
  static constexpr uint64 kNoRenewalCount = ~uint64{0};
  uint64 renewalsEndedAtStart = kNoRenewalCount;

  // Changeable values. Each setter returns true when it raised the flag.
  const std::string& GetAccessToken() const { return accessToken_; }
  bool SetAccessToken(const std::string& token);
  const std::string& GetRefreshToken() const { return refreshToken_; }
  bool SetRefreshToken(const std::string& token);
  const URI& GetResourceURI() const { return resourceURI_; }
  bool SetResourceURI(const URI& uri);
  const std::string& GetHighURL() const { return highURL_; }
  bool SetHighURL(const std::string& url);
  const std::string& GetLowURL() const { return lowURL_; }
  bool SetLowURL(const std::string& url);
  const WideString& GetName() const { return name_; }
  bool SetName(const WideString& name);
  int32 GetState() const { return state_; }
  bool SetState(int32 state);
  bool IsUnauthenticated() const { return unauthenticated_; }
  bool SetUnauthenticated(bool unauthenticated);
  bool IsUnauthorized() const { return unauthorized_; }
  bool SetUnauthorized(bool unauthorized);
  const WideString& GetStamp() const { return stamp_; }
  bool SetStamp(const WideString& stamp);
  IDTime GetModificationTime() const { return modificationTime_; }
  bool SetModificationTime(IDTime time);
  uint64 GetSize() const { return size_; }
  bool SetSize(uint64 size);

  // Raised when a token refresh made for this check failed.
  void RaiseTokenRefreshFailed() { Raise(Change::kTokenRefreshFailed); }
  bool TokenRefreshFailed() const { return HasChanged(Change::kTokenRefreshFailed); }

  bool HasChanged(Change which) const { return changes_[Index(which)]; }
  bool HasAnyChange() const;
  // Gathering stores the starting values through the setters, then clears
  // the flags so that only what processing changes is reported.
  void ClearChanges() { changes_.fill(false); }

 private:
  static constexpr std::size_t Index(Change which) { return static_cast<std::size_t>(which); }
  void Raise(Change which) { changes_[Index(which)] = true; }
  // Stores `value` into `field` and raises `which` when they differ.
  template <class Value>
  bool Update(Value& field, const Value& value, Change which);

  std::string accessToken_;
  std::string refreshToken_;
  URI resourceURI_;
  std::string highURL_;
  std::string lowURL_;  // the naming URL of the resource
  WideString name_;
  int32 state_ = 0;
  bool unauthenticated_ = false;
  bool unauthorized_ = false;
  WideString stamp_;
  IDTime modificationTime_;
  uint64 size_ = 0;
  std::array<bool, kChangeCount> changes_{};
};
