// vchost signin and signout end to end: the real vchost with the real
// plug-ins, the simulator's sign-in pages and token endpoint, and Debian's
// chromium-headless-shell as the system browser ($BROWSER), once following
// the service's auto-approval and once filling in the sign-in form through
// the DevTools protocol. Then the refusals: each ends with exit status 1 and
// nothing handed to the connector.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "korvex_sim/Simulator.h"
#include "korvex_sim/UrlEncoding.h"
#include "vctest/FreePort.h"
#include "vctest/HeadlessBrowser.h"
#include "vctest/HttpClient.h"
#include "vctest/ProcessRunner.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using vctest::HttpClient;
using vctest::HttpRequest;
using vctest::HttpResponse;

// The expected sign-in line, the journal steps of the form test and doctor's user all carry this
// name, and some of those strings spell it out, so a change here has to be made there too.
constexpr const char* kUser = "designer";
constexpr const char* kPassword = "korvex-demo";

// The query parameters of a URL.
std::map<std::string, std::string> QueryOf(const std::string& url) {
  // Whatever follows the first question mark is parsed as form data. With no question mark, or a
  // query ParseForm turns down, the map is empty, so a caller's lookup with [] gives an empty
  // string instead of failing.
  const auto question = url.find('?');
  if (question == std::string::npos) return {};
  const auto parsed = korvex_sim::UrlEncoding::ParseForm(url.substr(question + 1));
  return parsed ? *parsed : std::map<std::string, std::string>{};
}

// Public: the table of refusals below reaches the fixture from its lambdas.
class VchostSignInTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The client, the user and both assets are in place before the simulator starts. The base URL
    // is read only afterwards, and again whenever a test restarts the simulator.
    simulator_.SetOAuthClient(VC_KORVEX_CLIENT_ID, VC_KORVEX_CLIENT_SECRET);
    ASSERT_TRUE(simulator_.PutUser(kUser, kPassword));
    korvex_sim::Asset asset;
    asset.id = "A1";
    asset.name = "photo.jpg";
    asset.original = std::string(2048, 'o');
    // The length 4 is given explicitly for the leading bytes; with 96 letters after them the low
    // resolution is 100 bytes, against 2048 for the original.
    asset.lowResolution = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(96, 'l');
    asset.extension = "jpg";
    asset.dateModified = "2024-05-01T10:00:00Z";
    ASSERT_TRUE(simulator_.PutAsset(asset));
    // Only the ID changes, so A2 has the name and contents of A1. It is kept for the import after
    // signing out, when A1 has already been imported.
    asset.id = "A2";
    ASSERT_TRUE(simulator_.PutAsset(asset));
    std::string error;
    ASSERT_TRUE(simulator_.Start(korvex_sim::SimulatorOptions{}, &error)) << error;
    // The account URL ends in a slash: paths added to it start without one, as in
    // "v6/authentication", while AssetURI starts from the bare base URL and brings its own.
    account_ = simulator_.HttpBaseURL() + "/";
    // A proxy set in the environment of whoever runs the tests could otherwise take the requests
    // meant for the simulator.
    environment_.ClearProxyVariables();
  }

  std::string Scratch() const { return home_.path().string(); }
  // Each run gets the same scratch folder, which is how a later script, doctor, import or signout
  // meets what an earlier signin stored.
  vctest::VchostResult Vchost(const std::vector<std::string>& arguments) const {
    return vctest::RunVchost(arguments, Scratch());
  }
  std::string AssetURI(const std::string& id) const { return simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/photo.jpg"; }

  std::string Property(const std::string& name) const {
    const vctest::VchostResult result = Vchost({"script", "get", name});
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand in a
    // function that returns one. The same holds in AuthorizedCode.
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    std::string value = result.standardOutput;
    // One line end is taken off, so a property without a value compares equal to "", which
    // ExpectNothingStored relies on.
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  // Nothing reached the connector and no sign-in was recorded.
  void ExpectNothingStored(const std::string& context) const {
    // The account URL must be empty as well, so this suits only a home in which no sign-in has
    // succeeded: signing out clears the tokens but leaves the URL.
    EXPECT_EQ(Property("korvexAccountURL"), "") << context;
    EXPECT_EQ(Property("korvexAccessToken"), "") << context;
    EXPECT_EQ(Property("korvexRefreshToken"), "") << context;
    EXPECT_FALSE(fs::exists(home_.ProfileFolder() / "signin.json")) << context;
  }

  static bool HaveBrowser() { return vctest::HeadlessBrowser::find().has_value(); }
  // The form-filling browser is a node program driving the headless shell.
  static bool HaveFormBrowser() { return HaveBrowser() && fs::exists("/usr/bin/node"); }

  void UseHeadlessBrowser() {
    // The variables are set in the test's own process, so this has to be called before vchost is
    // started. VC_BROWSER_DOM names the file that BrowserFile("dom.html") later reads.
    environment_.Set("BROWSER", std::string(VC_SOURCE_DIR) + "/tools/headless-browser");
    environment_.Set("VC_BROWSER_DOM", (home_.path() / "dom.html").string());
  }

  // The form-filling browser: VC_SIGNIN_* say what it types or presses.
  void UseFormBrowser(const std::string& passwords, const std::string& action = "") {
    environment_.Set("BROWSER", std::string(VC_SOURCE_DIR) + "/tests/support/browser/signin-browser.mjs");
    environment_.Set("VC_SIGNIN_USER", kUser);
    // The passwords are separated by commas and used one per form shown: with "a,b" the first form
    // gets a, and the form shown again after a refusal gets b.
    environment_.Set("VC_SIGNIN_PASSWORDS", passwords);
    environment_.Set("VC_SIGNIN_ACTION", action);
    environment_.Set("VC_BROWSER_DOM", (home_.path() / "dom.html").string());
    environment_.Set("VC_BROWSER_LOG", (home_.path() / "browser.log").string());
  }

  // What the browser left: it writes the last page just after vchost has
  // answered and ended, so wait (up to 10 s) for the whole file ("</html>"
  // ends a DOM, a line end the log).
  std::string BrowserFile(const char* name) const {
    const fs::path file = home_.path() / name;
    std::string text;
    // 100 rounds of 100 ms make the 10 s. The loop ends early as soon as the text looks whole.
    for (int wait = 0; wait < 100; ++wait) {
      text = vctest::TempFolder::readFile(file);
      const bool whole = text.find("</html>") != std::string::npos || (!text.empty() && text.back() == '\n');
      if (whole) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // When the time runs out the text is returned as last read, whole or not, and the caller's
    // expectation then reports what is missing.
    return text;
  }

  // vchost signin started in the background; the authorization address it
  // printed (with --no-browser), once it has.
  struct Running {
    vctest::ProcessRunner process;
    fs::path out;
    fs::path err;
    // This must be empty when StartSignIn is called, since its wait ends as soon as the field is
    // filled; each sign-in therefore takes a fresh Running.
    std::string authorizeURL;
    // The redirect URI and the state are read out of the authorization address, which is how a
    // test can play the browser towards this one sign-in.
    std::string redirectURI;
    std::string state;
  };

  void StartSignIn(Running& running, std::vector<std::string> extra = {}) {
    running.out = home_.path() / "signin.out";
    running.err = home_.path() / "signin.err";
    std::vector<std::string> arguments{vctest::VchostProgram(), "signin", account_, "--no-browser"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    running.process.start(arguments, running.out, running.err);
    // The address is looked for in standard error up to 300 times, 50 ms apart, so for about 15 s,
    // while vchost goes on running and listening.
    for (int wait = 0; wait < 300 && running.authorizeURL.empty(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const std::string text = vctest::TempFolder::readFile(running.err);
      // The address stands on a line of its own after two spaces, so it begins 3 characters past
      // the match. With the match at 20 and the next line end at 95, it is the 72 characters from
      // 23. Requiring that line end keeps a half-written address from being taken; without a
      // match, end is npos too and the loop goes on.
      const auto start = text.find("\n  http");
      const auto end = start == std::string::npos ? start : text.find('\n', start + 3);
      if (end != std::string::npos) running.authorizeURL = text.substr(start + 3, end - start - 3);
    }
    ASSERT_FALSE(running.authorizeURL.empty()) << vctest::TempFolder::readFile(running.err);
    auto query = QueryOf(running.authorizeURL);
    running.redirectURI = query["redirect_uri"];
    running.state = query["state"];
  }

  // The code the service issues for vchost's request (auto-approved), or
  // for the request with `challenge` instead of vchost's.
  std::string AuthorizedCode(const Running& running, const std::string& challenge = "") {
    // The approval stays on in the simulator after this call; the loop over the refusals resets it
    // before each case.
    EXPECT_TRUE(simulator_.SetAutoApprove(kUser));
    std::string url = running.authorizeURL;
    if (!challenge.empty()) {
      // "code_challenge=" has 15 characters, so at is where the value starts, and the value runs
      // to the next "&". Were it the last parameter, find would give npos and the replacement
      // would run to the end of the URL.
      const auto at = url.find("code_challenge=") + 15;
      url.replace(at, url.find('&', at) - at, challenge);
    }
    // The redirect is not followed: the 302 itself is wanted, and the code is taken from its
    // Location header. Nothing has reached vchost yet, so the test decides what to deliver.
    const HttpResponse answer = HttpClient::Get(url);
    EXPECT_EQ(answer.status, 302) << answer.body;
    return QueryOf(answer.Header("Location"))["code"];
  }

  // Plays the browser's last step. The query goes in as it is, so callers encode the values that
  // need it.
  static HttpResponse Deliver(const Running& running, const std::string& query) {
    return HttpClient::Get(running.redirectURI + "?" + query);
  }

  // There is no value when vchost is still running after a minute, so tests check for one before
  // they ask for the exit code.
  static std::optional<vctest::ProcessRunner::ExitStatus> Finish(Running& running) {
    return running.process.waitForExit(std::chrono::seconds(60));
  }

  // Members are destroyed in reverse order: the simulator goes before the environment, and the
  // home, which holds the files of the runs, goes last.
  vctest::SandboxedHome home_;
  vctest::ScopedEnvironment environment_;
  korvex_sim::Simulator simulator_;
  std::string account_;
  std::string firstUseToken_;  // the reused-code case: the token the code's first use got
};

// The whole flow in a real browser that follows the service's auto-approval,
// then what the tokens are for, then signing out.
TEST_F(VchostSignInTest, SignsInThroughTheBrowserAndTheTokensServeImports) {
  if (!HaveBrowser()) GTEST_SKIP() << "chromium-headless-shell is not installed (tools/install-deps)";
  // Without this the service would show its sign-in form, and this browser only follows redirects.
  ASSERT_TRUE(simulator_.SetAutoApprove(kUser));
  UseHeadlessBrowser();
  const vctest::VchostResult signin = Vchost({"signin", account_});
  ASSERT_EQ(signin.exitCode, 0) << signin.standardError;
  EXPECT_EQ(signin.standardOutput, "Signed in as designer to " + account_ + ".\n");
  EXPECT_NE(BrowserFile("dom.html").find("You are signed in to Korvex."), std::string::npos);

  EXPECT_EQ(Property("korvexAccountURL"), account_);
  const std::string accessToken = Property("korvexAccessToken");
  const std::string refreshToken = Property("korvexRefreshToken");
  // rfind with position 0 can match only at the very start, so this tests the prefix. It also
  // proves the token is not empty: an empty string is found in any text, and the searches below
  // would fail for the wrong reason.
  ASSERT_EQ(accessToken.rfind("at-", 0), 0u);
  ASSERT_EQ(refreshToken.rfind("rt-", 0), 0u);
  for (const std::string& text : {signin.standardOutput, signin.standardError}) {
    EXPECT_EQ(text.find(accessToken), std::string::npos);
    EXPECT_EQ(text.find(refreshToken), std::string::npos);
  }

  const vctest::VchostResult doctor = Vchost({"--json", "doctor"});
  ASSERT_EQ(doctor.exitCode, 0) << doctor.standardError;
  const Json signIn = Json::parse(doctor.standardOutput).at("sign_in");
  EXPECT_EQ(signIn.at("signed_in"), true);
  EXPECT_EQ(signIn.at("user"), kUser);
  EXPECT_TRUE(signIn.at("since").is_string());
  // The counterpart is at the end of the test: once the tokens are gone and an import has been
  // refused, the same field is true.
  EXPECT_EQ(signIn.at("tokens_asked_again"), false);
  EXPECT_EQ(doctor.standardOutput.find(accessToken), std::string::npos);

  const std::string document = (home_.path() / "Signed.vcdoc").string();
  ASSERT_EQ(Vchost({"new", document}).exitCode, 0);
  // The journal is emptied of the sign-in's own requests, so a match for the token below comes
  // from a request made after it.
  simulator_.ClearJournal();
  const vctest::VchostResult placed = Vchost({"import", document, AssetURI("A1")});
  EXPECT_EQ(placed.exitCode, 0) << placed.standardError;
  EXPECT_EQ(placed.standardError.find("sign in again"), std::string::npos) << placed.standardError;
  // One request with the token is enough; the import may make others without it.
  bool authorised = false;
  for (const auto& entry : simulator_.Journal()) authorised = authorised || entry.AuthorizationEquals("Bearer " + accessToken);
  EXPECT_TRUE(authorised) << "the import used the token obtained";

  const vctest::VchostResult signout = Vchost({"signout"});
  ASSERT_EQ(signout.exitCode, 0) << signout.standardError;
  EXPECT_EQ(signout.standardOutput, "Signed out of " + account_ + " (the account URL stays).\n");
  EXPECT_EQ(Property("korvexAccessToken"), "");
  EXPECT_EQ(Property("korvexRefreshToken"), "");
  EXPECT_EQ(Property("korvexAccountURL"), account_);
  const vctest::VchostResult refused = Vchost({"import", document, AssetURI("A2")});
  EXPECT_EQ(refused.exitCode, 1);
  // The refusal spells out the command to run, which is possible because signing out keeps the
  // account URL.
  EXPECT_NE(refused.standardError.find("vchost: sign in again: vchost signin " + account_ + "\n"), std::string::npos)
      << refused.standardError;
  const Json after = Json::parse(Vchost({"--json", "doctor"}).standardOutput).at("sign_in");
  EXPECT_EQ(after.at("signed_in"), false);
  EXPECT_EQ(after.at("tokens_asked_again"), true);
}

// A person at the keyboard: the form, a wrong password, the form again, the
// right password.
TEST_F(VchostSignInTest, FillsInTheSignInFormInTheBrowser) {
  if (!HaveFormBrowser()) GTEST_SKIP() << "chromium-headless-shell or node is not installed (tools/install-deps)";
  UseFormBrowser("wrong-password," + std::string(kPassword));
  const vctest::VchostResult signin = Vchost({"--json", "signin", account_, "--timeout", "60"});
  ASSERT_EQ(signin.exitCode, 0) << signin.standardError;
  const Json result = Json::parse(signin.standardOutput);
  EXPECT_EQ(result.at("user"), kUser);
  EXPECT_EQ(result.at("account_url"), account_);
  // The log has one line for each form shown; the second also carries the service's message, so it
  // shows that the wrong password was really sent and refused.
  EXPECT_EQ(BrowserFile("browser.log"), "form\nform: Wrong user name or password.\n");
  EXPECT_NE(BrowserFile("dom.html").find("You are signed in to Korvex."), std::string::npos);
  // The journal is compared whole and in order, from the simulator's start, so an extra request
  // fails the test just as a missing one does.
  std::vector<std::string> steps;
  for (const auto& entry : simulator_.Journal()) steps.push_back(entry.step);
  EXPECT_EQ(steps, (std::vector<std::string>{"authorize: sign-in form shown",
                                             "authorize: wrong user name or password; form shown again",
                                             "authorize: signed in as designer; code issued",
                                             "token: code granted; tokens issued to designer"}));
  EXPECT_EQ(Property("korvexRefreshToken").rfind("rt-", 0), 0u);
}

// The user presses Cancel: the service redirects with an error.
TEST_F(VchostSignInTest, CancelledInTheBrowserStoresNothing) {
  if (!HaveFormBrowser()) GTEST_SKIP() << "chromium-headless-shell or node is not installed (tools/install-deps)";
  UseFormBrowser(kPassword, "deny");
  const vctest::VchostResult signin = Vchost({"signin", account_, "--timeout", "60"});
  EXPECT_EQ(signin.exitCode, 1);
  // The message has the error code alone here. In the next test a redirect made by hand adds a
  // description, and that appears in brackets after the code.
  EXPECT_NE(signin.standardError.find("vchost: signin: the service refused the sign-in: access_denied; nothing stored"),
            std::string::npos)
      << signin.standardError;
  EXPECT_NE(BrowserFile("dom.html").find("Sign-in failed"), std::string::npos);
  ExpectNothingStored("cancelled");
}

// Redirects that are not the one expected, driven by hand with --no-browser.
TEST_F(VchostSignInTest, RefusesRedirectsThatAreNotTheSignInsOwn) {
  struct Case {
    const char* name;
    // Called only once vchost is listening, since it needs that sign-in's redirect URI and state.
    // It returns the query ready to send, with its values already encoded.
    std::function<std::string(VchostSignInTest&, Running&)> redirectQuery;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"wrong state",
       [](VchostSignInTest& test, Running& running) {
         // The code is a good one, so the state is the only thing vchost can object to.
         return "code=" + test.AuthorizedCode(running) + "&state=not-" + running.state;
       },
       "the redirect's state does not match this sign-in's"},
      {"error answer",
       [](VchostSignInTest&, Running& running) {
         // The description is sent as no%20thanks and expected as "no thanks", so the case also
         // covers decoding.
         return "error=access_denied&error_description=no%20thanks&state=" + running.state;
       },
       "the service refused the sign-in: access_denied (no thanks)"},
      {"reused code",
       [](VchostSignInTest& test, Running& running) {
         // Someone else got a code for vchost's redirect URI and redeemed it
         // (RFC 7636's example verifier); the same code then reaches vchost.
         const std::string code = test.AuthorizedCode(running, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
         HttpRequest request;
         request.method = "POST";
         request.url = test.account_ + "v6/authentication/oauth2/token";
         request.userPassword = std::string(VC_KORVEX_CLIENT_ID) + ":" + VC_KORVEX_CLIENT_SECRET;
         request.body = "grant_type=authorization_code&code=" + korvex_sim::UrlEncoding::Encode(code) +
                        "&redirect_uri=" + korvex_sim::UrlEncoding::Encode(running.redirectURI) +
                        "&code_verifier=dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk&client_id=" + VC_KORVEX_CLIENT_ID +
                        "&client_secret=" + VC_KORVEX_CLIENT_SECRET;
         request.hasBody = true;
         const HttpResponse first = HttpClient::Perform(request);
         EXPECT_EQ(first.status, 200) << first.body;
         // Kept until vchost has presented the code a second time; the loop then checks that this
         // token no longer works.
         test.firstUseToken_ = Json::parse(first.body, nullptr, false).value("access_token", "");
         // The state is the right one, so the redirect itself is accepted and the refusal has to
         // come from the token endpoint.
         return "code=" + korvex_sim::UrlEncoding::Encode(code) + "&state=" + running.state;
       },
       "the token endpoint answered HTTP 400: invalid_grant (code already used)"},
      {"wrong verifier",
       [](VchostSignInTest& test, Running& running) {
         // A code issued for another challenge than vchost's.
         const std::string code = test.AuthorizedCode(running, std::string(43, 'C'));
         // 43 characters is the length of a real S256 challenge: the 32 bytes of a SHA-256 in
         // base64url without padding. The service can thus issue a code for it, and the mismatch
         // shows only when vchost sends its verifier.
         return "code=" + korvex_sim::UrlEncoding::Encode(code) + "&state=" + running.state;
       },
       "the token endpoint answered HTTP 400: invalid_grant (code_verifier does not match the code_challenge)"},
      {"service down",
       [](VchostSignInTest& test, Running& running) {
         const std::string code = test.AuthorizedCode(running);
         // The code has to be fetched before the simulator stops. vchost is then left with a good
         // redirect and no service to redeem the code at.
         test.simulator_.Stop();
         return "code=" + korvex_sim::UrlEncoding::Encode(code) + "&state=" + running.state;
       },
       "the token request failed: Couldn't connect to server"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    // A case may have stopped the simulator. After a restart its address may differ, so account_
    // is read again before the next sign-in uses it.
    if (!simulator_.IsRunning()) {
      std::string error;
      ASSERT_TRUE(simulator_.Start(korvex_sim::SimulatorOptions{}, &error)) << error;
      account_ = simulator_.HttpBaseURL() + "/";
    }
    simulator_.SetAutoApprove("");
    Running running;
    StartSignIn(running);
    // Anything but the redirect gets 400 and the listener waits on.
    EXPECT_EQ(HttpClient::Get(running.redirectURI.substr(0, running.redirectURI.rfind('/')) + "/favicon.ico").status, 400);
    // This and the request for the icon come before the real delivery, which ends the listening.
    // If either were taken for the sign-in's answer, the delivery below would find no listener.
    EXPECT_EQ(Deliver(running, "code=x").status, 400) << "a redirect without state is not the sign-in's";
    // The browser is answered only after vchost has tried to redeem the code: the cases refused by
    // the token endpoint get their 400 page here as well.
    const HttpResponse answer = Deliver(running, item.redirectQuery(*this, running));
    EXPECT_EQ(answer.status, 400);
    EXPECT_NE(answer.body.find("Sign-in failed"), std::string::npos) << answer.body;
    const auto status = Finish(running);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->exitCode(), 1);
    // Read after vchost has ended, so the message is complete.
    const std::string err = vctest::TempFolder::readFile(running.err);
    EXPECT_NE(err.find(std::string("vchost: signin: ") + item.reason), std::string::npos) << err;
    EXPECT_NE(err.find("; nothing stored\n"), std::string::npos) << err;
    // Listening ended with the one redirect taken.
    EXPECT_EQ(Deliver(running, "code=again&state=" + running.state).result, CURLE_COULDNT_CONNECT);
    ExpectNothingStored(item.name);
    // Only the reused-code case leaves a token here; clearing it afterwards keeps the check from
    // running for the cases that follow.
    if (!firstUseToken_.empty()) {
      EXPECT_EQ(HttpClient::Get(account_ + "api/v4/media/A1/?versions=0", {"Authorization: Bearer " + firstUseToken_}).status,
                401)
          << "the second use of the code revoked what its first use got";
      firstUseToken_.clear();
    }
  }
}

// After a sign-in the listener is gone: a second redirect cannot reach it.
TEST_F(VchostSignInTest, SecondRequestAfterSuccessFindsNoListener) {
  Running running;
  StartSignIn(running);
  const std::string code = AuthorizedCode(running);
  const HttpResponse answer = Deliver(running, "code=" + korvex_sim::UrlEncoding::Encode(code) + "&state=" + running.state);
  EXPECT_EQ(answer.status, 200);
  EXPECT_NE(answer.body.find("Signed in"), std::string::npos);
  // The very redirect that just succeeded is sent again. Checking curl's own result tells a closed
  // port from a listener that still answers, even with 400.
  EXPECT_EQ(Deliver(running, "code=" + korvex_sim::UrlEncoding::Encode(code) + "&state=" + running.state).result,
            CURLE_COULDNT_CONNECT);
  const auto status = Finish(running);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->exitCode(), 0) << vctest::TempFolder::readFile(running.err);
  EXPECT_EQ(Property("korvexAccountURL"), account_);
}

// A request whose redirect URI is not loopback is refused by the service
// (an error page, no redirect), so nothing comes back: the time-out ends it.
TEST_F(VchostSignInTest, NonLoopbackRedirectIsRefusedAndTheTimeOutEndsTheSignIn) {
  Running running;
  // The 3 seconds come back in the expected message, so the two change together.
  StartSignIn(running, {"--timeout", "3"});
  std::string tampered = running.authorizeURL;
  // The address carries the redirect URI in encoded form, so that form is what is searched for and
  // replaced. vchost itself knows nothing of the change and goes on waiting at its own URI.
  const std::string encoded = korvex_sim::UrlEncoding::Encode(running.redirectURI);
  tampered.replace(tampered.find(encoded), encoded.size(), korvex_sim::UrlEncoding::Encode("http://192.0.2.7:8080/callback"));
  ASSERT_TRUE(simulator_.SetAutoApprove(kUser));
  // Auto-approval is on, so an accepted request would be answered with a redirect; the 400 is
  // therefore due to the redirect URI.
  const HttpResponse page = HttpClient::Get(tampered);
  EXPECT_EQ(page.status, 400);
  EXPECT_TRUE(page.Header("Location").empty());
  const auto status = Finish(running);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->exitCode(), 1);
  EXPECT_NE(vctest::TempFolder::readFile(running.err).find("vchost: signin: no sign-in came back within 3 s; nothing stored"),
            std::string::npos);
  ExpectNothingStored("time-out");
}

// The authorization endpoint: vc.authorize_url may name another one, http or
// https only, and never plain http for an https account.
TEST_F(VchostSignInTest, AuthorizationEndpointSettingIsChecked) {
  const fs::path properties = home_.LocalAppDataFolder() / "VarnelConnector" / "VCKorvex.properties";
  fs::create_directories(properties.parent_path());
  struct Case {
    const char* name;
    std::string account;
    std::string setting;
    // Null means that no particular message is expected: such a case checks the exit status and
    // that nothing was stored.
    const char* reason;
  };
  // The last case uses the simulator's http account, so the rule about https accounts cannot be
  // what refuses it. Its setting also has spaces around the equals sign.
  const Case cases[] = {
      {"https account, http endpoint", "https://127.0.0.1:9/", "vc.authorize_url=http://127.0.0.1:9/authorize",
       "is plain http for an https account"},
      {"https account, built-in endpoint over http", "https://127.0.0.1:9/", "", nullptr},
      {"not a web URL", account_, "vc.authorize_url = ftp://127.0.0.1/authorize", "is not an http or https URL"},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    vctest::TempFolder::writeFileAtomically(properties, item.setting + "\n");
    // A sign-in that is not refused at once has nobody to answer it, so the time-out of 1 s ends
    // it, also with exit status 1.
    const vctest::VchostResult signin = Vchost({"signin", item.account, "--no-browser", "--timeout", "1"});
    EXPECT_EQ(signin.exitCode, 1);
    if (item.reason != nullptr) {
      EXPECT_NE(signin.standardError.find(item.reason), std::string::npos) << signin.standardError;
      EXPECT_EQ(signin.standardError.find("Open this address"), std::string::npos) << "refused before the browser";
    }
    ExpectNothingStored(item.name);
  }
  // The endpoint already has a query of its own, so vchost has to add its parameters with "&" and
  // not with a second question mark; the address printed below shows it.
  vctest::TempFolder::writeFileAtomically(properties, "vc.authorize_url=" + account_ + "v6/authentication/oauth2/authorize?tenant=7\n");
  const vctest::VchostResult doctor = Vchost({"--json", "doctor"});
  const Json report = Json::parse(doctor.standardOutput);
  const Json endpoint = report.at("sign_in").at("authorize_endpoint");
  // The setting is the first line of the file just written, and doctor counts lines from 1.
  EXPECT_EQ(endpoint.at("line"), 1);
  EXPECT_TRUE(endpoint.at("problem").is_null());
  EXPECT_TRUE(report.at("properties_lines").at("ignored").empty()) << "the key is the sign-in's, not unknown";
  Running running;
  StartSignIn(running);
  EXPECT_EQ(running.authorizeURL.rfind(account_ + "v6/authentication/oauth2/authorize?tenant=7&response_type=code&", 0), 0u)
      << running.authorizeURL;
  // The sign-in was started only for the address it prints, so it is stopped instead of being left
  // to its time-out.
  running.process.stop();
}

TEST_F(VchostSignInTest, UsageErrors) {
  // Exit status 2 marks a command line that is wrong in itself, where a sign-in that was tried and
  // refused ends with 1. The first list has its type written out because the loop takes its
  // element type from it; the others convert to that type.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"signin"}, {"signin", "ftp://example.com/"}, {"signin", account_, "--timeout", "0"},
        {"signin", account_, "--timeout", "x"}, {"signin", account_ + "?a=1"}, {"signout", "extra"}}) {
    EXPECT_EQ(Vchost(arguments).exitCode, 2) << arguments.back();
  }
}

}  // namespace
