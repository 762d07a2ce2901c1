/*
 * Sets up the servers and token state that token tests run against. The store is process-wide, so
 * ResetTokenStore must run before MakePacket, which copies whatever tokens the store holds at that
 * moment. A packet aimed at the canned server leaves its form body there, and FormField takes
 * single values out of it.
 */
#include "TokenTestSupport.h"

#include <stdexcept>

#include "korvex/KorvexDefaults.h"
#include "util/TextFunctions.h"

namespace tokens_test {

RunningSimulator::RunningSimulator() {
  korvex_sim::SimulatorOptions options;
  // authority_ is declared before simulator_, so it is constructed before these paths are read and
  // destroyed only after the simulator.
  options.certificateFile = authority_.serverCertificatePath().string();
  options.privateKeyFile = authority_.serverKeyPath().string();
  options.threadsPerServer = 8;
  std::string error;
  if (!simulator_.Start(options, &error)) throw std::runtime_error("simulator: " + error);
  simulator_.SetOAuthClient(kDefaultKorvexClientID, kDefaultKorvexClientSecret);
  simulator_.SetSubscriptionKey(kKorvexSubscriptionKey);
}

int RunningSimulator::RefreshRequestCount() const {
  int count = 0;
  for (const korvex_sim::JournalEntry& entry : simulator_.Journal()) {
    if (entry.method == "POST" && entry.path == kTokenPath) ++count;
  }
  return count;
}

CannedTokenServer::CannedTokenServer(int status, std::string body) {
  // The handler runs on the server's threads while a test reads the results, hence the mutex
  // around the body and count. Status and body are captured by value because the constructor's
  // parameters are gone by then.
  server_.Post(kTokenPath, [this, status, body](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lastBody_ = request.body;
      ++requests_;
    }
    response.status = status;
    response.set_content(body, "application/json");
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("canned token server: no port");
  // The socket listens from bind on; connections wait until the thread accepts.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

CannedTokenServer::~CannedTokenServer() {
  // stop() makes listen_after_bind return, which lets join() finish. The join must come before the
  // members are destroyed, since the thread uses server_ and the handler uses mutex_.
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string CannedTokenServer::LastBody() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastBody_;
}

int CannedTokenServer::RequestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void ResetTokenStore(const std::string& accessToken, const std::string& refreshToken, int64 ageSeconds) {
  TokenStore::Access access = TokenStore::Instance().Lock();
  TokenValues& values = access.values();
  values.accessToken = accessToken;
  values.refreshToken = refreshToken;
  // Time stamps count 10,000,000 ticks a second, so an age of 60 puts the token 600,000,000 ticks
  // back. A negative age wraps in the unsigned arithmetic and gives a time ahead of now.
  values.accessTokenTime = CurrentTimeStamp() - static_cast<uint64>(ageSeconds) * 10'000'000ULL;
  values.clientID = kDefaultKorvexClientID;
  values.clientSecret = kDefaultKorvexClientSecret;
  TokenStore::NoteNewTokens(values);  // tokens given from outside, as the facade's setters do
}

TokenValues StoreValues() { return TokenStore::Instance().Snapshot(); }

HTTPLinkResourceStatePacket MakePacket(const std::string& accountURL, bool verifyCertificate) {
  HTTPLinkResourceStatePacket packet;
  packet.isKorvexAsset = true;
  packet.accountURL = accountURL;
  packet.verifyCertificate = verifyCertificate;
  // One snapshot supplies both tokens, so they stay a pair even if another thread changes the
  // store meanwhile.
  const TokenValues values = StoreValues();
  packet.SetAccessToken(values.accessToken);
  packet.SetRefreshToken(values.refreshToken);
  // Has to follow the setters, so that filling in the tokens does not count as a change.
  packet.ClearChanges();
  return packet;
}

std::string FormField(const std::string& body, const std::string& name) {
  httplib::Params params;
  httplib::detail::parse_query_text(body, params);
  const auto found = params.find(name);
  // A missing field and an empty one both give an empty string.
  return found == params.end() ? std::string() : found->second;
}

}  // namespace tokens_test
