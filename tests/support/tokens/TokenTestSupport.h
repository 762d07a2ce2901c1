// Shared pieces of the token tests: the simulator with the client's
// shipped credentials, a server with canned token answers, and helpers for
// the process-wide token store.
#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "korvex/TokenStore.h"
#include "korvex_sim/Simulator.h"
#include "links/HTTPLinkResourceStatePacket.h"
#include "vctest/TestCertificateAuthority.h"

namespace tokens_test {

inline constexpr const char* kTokenPath = "/v6/authentication/oauth2/token";

// A simulator on free loopback ports, http and https (certificate from its
// own throwaway CA, which nothing trusts), that accepts the client's shipped
// credentials and subscription key. Any thread may use it; it stops when
// destroyed.
class RunningSimulator {
 public:
  RunningSimulator();
  korvex_sim::Simulator& simulator() { return simulator_; }
  // The account URLs ("/" at the end) of the two schemes.
  std::string HttpAccountURL() const { return simulator_.HttpBaseURL() + "/"; }
  std::string HttpsAccountURL() const { return simulator_.HttpsBaseURL() + "/"; }
  // Refresh-grant requests the simulator received so far.
  int RefreshRequestCount() const;

 private:
  vctest::TestCertificateAuthority authority_;
  korvex_sim::Simulator simulator_;
};

// An http server on a free loopback port that answers every token request
// with a fixed status and body and remembers the last request's form body.
class CannedTokenServer {
 public:
  CannedTokenServer(int status, std::string body);
  ~CannedTokenServer();
  std::string AccountURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string LastBody() const;
  int RequestCount() const;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::string lastBody_;
  int requests_ = 0;
};

// Replaces the process's token store values: the given tokens, set at
// `ageSeconds` before now, with the shipped client credentials.
void ResetTokenStore(const std::string& accessToken, const std::string& refreshToken, int64 ageSeconds = 0);
TokenValues StoreValues();

// A packet of an asset check against `accountURL`, carrying the store's
// current tokens as gathering would copy them, with no change flag raised.
HTTPLinkResourceStatePacket MakePacket(const std::string& accountURL, bool verifyCertificate = true);

// The form fields of an application/x-www-form-urlencoded body, decoded.
std::string FormField(const std::string& body, const std::string& name);

}  // namespace tokens_test
