// The sign-in pages and the authorization_code grant, driven as a browser and
// a native client would drive them.
#include "SimulatorTest.h"

#include "korvex_sim/AuthorizationDesk.h"
#include "korvex_sim/UrlEncoding.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace korvex_sim_test {

namespace {

using Json = nlohmann::json;
using korvex_sim::UrlEncoding;

// Under S256 the challenge is the unpadded base64url form of the verifier's SHA-256 hash. The two
// constants therefore belong together: changing one alone makes the code exchanges fail.
constexpr const char* kVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
constexpr const char* kChallenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
// The tests read the code from the Location header and do not follow it, so no listener is needed
// on this port.
constexpr const char* kRedirect = "http://127.0.0.1:43117/callback";
constexpr const char* kUser = "alice";
// The '@', the space and the '+' make the sign-in depend on correct form encoding: a '+' sent raw
// would be read back as a space.
constexpr const char* kPassword = "p@ss word+1";

using Fields = std::map<std::string, std::string>;

// Builds a query string or form body. The map puts the fields in alphabetical order, so code and
// client_id come out as client_id=...&code=.... Only values are encoded; names must be plain
// already.
std::string Encode(const Fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        text += (text.empty() ? "" : "&") + name + "=" + UrlEncoding::Encode(value);
    }
    return text;
}

// The query parameters of a Location header's URL.
Fields QueryOf(const std::string& location) {
    // A URL without a query, or with one that cannot be parsed, gives an empty map. Callers then
    // read an empty code or state and fail on their own checks.
    const auto question = location.find('?');
    if (question == std::string::npos) return {};
    const auto parsed = UrlEncoding::ParseForm(location.substr(question + 1));
    return parsed ? *parsed : Fields{};
}

class SignInTest : public SimulatorTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        // The sign-ins below depend on this account, so a refusal here ends the test before its
        // body runs.
        ASSERT_TRUE(simulator_.PutUser(kUser, kPassword));
    }

    std::string AuthorizeURL() const { return Base() + "/v6/authentication/oauth2/authorize"; }

    // A request that passes the checks made before sign-in; tests copy it and spoil one field. The
    // state holds '+', '/' and '=' so that a missing encoding step on its way through the form and
    // the redirect would show.
    static Fields GoodRequest() {
        return Fields{{"response_type", "code"},   {"client_id", kClientId},
                      {"redirect_uri", kRedirect}, {"code_challenge", kChallenge},
                      {"code_challenge_method", "S256"}, {"state", "st+te/1="}};
    }

    HttpResponse Authorize(const Fields& fields) const { return HttpClient::Get(AuthorizeURL() + "?" + Encode(fields)); }

    // Posts to the same URL that Authorize reads. The authorization fields must be sent again
    // along with the user name and password, because the POST is checked on its own.
    HttpResponse SubmitForm(Fields fields) const {
        return HttpClient::Post(AuthorizeURL(), Encode(fields), {"Content-Type: application/x-www-form-urlencoded"});
    }

    // Signs in through the form; the code of the redirect.
    std::string SignIn() const {
        Fields form = GoodRequest();
        form["username"] = kUser;
        form["password"] = kPassword;
        const HttpResponse answer = SubmitForm(form);
        // This is an EXPECT because the ASSERT macros can only be used in functions that return
        // void. When the sign-in fails, the method goes on and returns an empty code.
        EXPECT_EQ(answer.status, 302) << answer.body;
        return QueryOf(answer.Header("Location"))["code"];
    }

    // Trades a code for tokens. The defaults match GoodRequest, so a test passes another verifier
    // or redirect only to provoke a refusal. The body goes through RefreshWithBody although the
    // grant here is authorization_code.
    HttpResponse Exchange(const std::string& code, const std::string& verifier = kVerifier,
                          const std::string& redirect = kRedirect) const {
        return RefreshWithBody(Encode(Fields{{"grant_type", "authorization_code"}, {"code", code},
                                             {"redirect_uri", redirect}, {"code_verifier", verifier},
                                             {"client_id", kClientId}, {"client_secret", kClientSecret}}));
    }

    // Reads the newest journal entry, so call it straight after the request in question; a further
    // request would put its own entry last. An empty result means either an empty journal or a
    // request that noted no step.
    std::string LastStep() const {
        const auto entries = simulator_.Journal();
        return entries.empty() ? std::string() : entries.back().step;
    }
};

TEST_F(SignInTest, ValidRequestShowsTheFormWithTheRequestKept) {
    const HttpResponse page = Authorize(GoodRequest());
    EXPECT_EQ(page.status, 200);
    // No Location header may appear yet: the browser is sent back only after the user has signed
    // in or cancelled.
    EXPECT_TRUE(page.Header("Location").empty());
    EXPECT_NE(page.body.find("<form id=\"signin\" method=\"post\""), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("name=\"password\""), std::string::npos);
    EXPECT_NE(page.body.find("value=\"st+te/1=\""), std::string::npos) << "the state travels in the form";
    EXPECT_EQ(page.Header("Cache-Control"), "no-store");
    EXPECT_EQ(LastStep(), "authorize: sign-in form shown");
}

TEST_F(SignInTest, FailedChecksGetAnErrorPageAndNeverARedirect) {
    struct Case {
        const char* name;
        const char* field;
        const char* value;   // nullptr: left out
        const char* reason;
    };
    // Each row spoils one field of a good request, and the last column is text that must appear on
    // the error page. Among the redirects, the name localhost and the https scheme are refused
    // even though both point to the local machine; the accepted form used here is http with the
    // literal 127.0.0.1.
    const Case cases[] = {
        {"token response type", "response_type", "token", "response_type must be code"},
        {"no response type", "response_type", nullptr, "response_type must be code"},
        {"unknown client", "client_id", "someone-else", "unknown client_id"},
        {"no client", "client_id", nullptr, "unknown client_id"},
        {"remote redirect", "redirect_uri", "http://evil.example:80/callback", "redirect_uri must be"},
        {"localhost redirect", "redirect_uri", "http://localhost:43117/callback", "redirect_uri must be"},
        {"https loopback redirect", "redirect_uri", "https://127.0.0.1:43117/callback", "redirect_uri must be"},
        {"plain challenge", "code_challenge_method", "plain", "code_challenge_method must be S256"},
        {"no challenge method", "code_challenge_method", nullptr, "code_challenge_method must be S256"},
        {"short challenge", "code_challenge", "abc", "code_challenge must be"},
    };
    for (const Case& item : cases) {
        Fields fields = GoodRequest();
        if (item.value == nullptr) {
            fields.erase(item.field);
        } else {
            fields[item.field] = item.value;
        }
        const HttpResponse page = Authorize(fields);
        EXPECT_EQ(page.status, 400) << item.name;
        // A redirect would send the browser to an address that has just failed its check, so the
        // error has to stay on the simulator's own page.
        EXPECT_TRUE(page.Header("Location").empty()) << item.name;
        EXPECT_NE(page.body.find("Sign-in refused"), std::string::npos) << item.name;
        EXPECT_NE(page.body.find(item.reason), std::string::npos) << item.name << ": " << page.body;
        // Checked before the form is posted, because that POST is a new request and would become
        // the last step.
        EXPECT_EQ(LastStep().rfind("authorize: refused: ", 0), 0u) << item.name;
        // The form's POST makes the same checks: a tampered hidden field is refused too.
        fields["username"] = kUser;
        // The credentials are right, so the 400 below can come only from the spoiled field and not
        // from a failed sign-in.
        fields["password"] = kPassword;
        const HttpResponse posted = SubmitForm(fields);
        EXPECT_EQ(posted.status, 400) << item.name;
        EXPECT_TRUE(posted.Header("Location").empty()) << item.name;
    }
}

TEST_F(SignInTest, RightPasswordRedirectsWithCodeAndState) {
    Fields form = GoodRequest();
    form["username"] = kUser;
    form["password"] = kPassword;
    const HttpResponse answer = SubmitForm(form);
    ASSERT_EQ(answer.status, 302) << answer.body;
    const std::string location = answer.Header("Location");
    // The code must be the first parameter after the redirect URI; the state is then compared in
    // decoded form.
    EXPECT_EQ(location.rfind(std::string(kRedirect) + "?code=", 0), 0u) << location;
    Fields query = QueryOf(location);
    EXPECT_EQ(query["state"], "st+te/1=");
    EXPECT_FALSE(query["code"].empty());
    EXPECT_EQ(LastStep(), "authorize: signed in as alice; code issued");
}

TEST_F(SignInTest, WrongPasswordShowsTheFormAgainAndCancelRedirectsWithAnError) {
    Fields form = GoodRequest();
    form["username"] = kUser;
    form["password"] = "wrong";
    const HttpResponse again = SubmitForm(form);
    EXPECT_EQ(again.status, 200);
    EXPECT_TRUE(again.Header("Location").empty());
    EXPECT_NE(again.body.find("Wrong user name or password."), std::string::npos);
    EXPECT_NE(again.body.find("<form id=\"signin\""), std::string::npos);
    // The search text is the password followed by a closing quote, as it would stand in a value
    // attribute. The message "Wrong user name or password." does not match it, having a capital
    // letter and no quote.
    EXPECT_EQ(again.body.find("wrong\""), std::string::npos) << "the password is not written back";

    // The wrong password is still in the form, so this also shows that cancelling does not depend
    // on valid credentials. The client gets the error and its state back, but no code.
    form["deny"] = "1";
    const HttpResponse cancelled = SubmitForm(form);
    ASSERT_EQ(cancelled.status, 302);
    Fields query = QueryOf(cancelled.Header("Location"));
    EXPECT_EQ(query["error"], "access_denied");
    EXPECT_EQ(query["state"], "st+te/1=");
    EXPECT_EQ(query.count("code"), 0u);
}

TEST_F(SignInTest, AutoApproveRedirectsAtOnceAsTheUser) {
    // Automatic approval needs an existing account; an unknown name is refused.
    EXPECT_FALSE(simulator_.SetAutoApprove("nobody"));
    ASSERT_TRUE(simulator_.SetAutoApprove(kUser));
    const HttpResponse answer = Authorize(GoodRequest());
    ASSERT_EQ(answer.status, 302);
    const std::string code = QueryOf(answer.Header("Location"))["code"];
    // The redirect does not say who signed in, so the code is exchanged and the user is read from
    // the token answer.
    const HttpResponse tokens = Exchange(code);
    ASSERT_EQ(tokens.status, 200) << tokens.body;
    EXPECT_EQ(Json::parse(tokens.body).at("user_name"), kUser);
    // Checks still come first.
    Fields bad = GoodRequest();
    // Automatic approval is still on here, yet a bad redirect URI must give the error page and not
    // a code.
    bad["redirect_uri"] = "http://evil.example:80/";
    EXPECT_EQ(Authorize(bad).status, 400);
}

TEST_F(SignInTest, CodeGrantGivesWorkingTokensAsTheConnectorReadsThem) {
    const HttpResponse answer = Exchange(SignIn());
    ASSERT_EQ(answer.status, 200) << answer.body;
    // The raw text is searched, not the parsed JSON, so even a space after the colon would fail
    // these two checks. The prefixes at- and rt- are part of what is expected.
    EXPECT_NE(answer.body.find("\"access_token\":\"at-"), std::string::npos);
    EXPECT_NE(answer.body.find("\"refresh_token\":\"rt-"), std::string::npos);
    EXPECT_EQ(answer.Header("Cache-Control"), "no-store");
    const Json json = Json::parse(answer.body);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(json.at("access_token"))}).status, 200);
    EXPECT_EQ(Refresh(json.at("refresh_token")).status, 200);
    EXPECT_EQ(LastStep(), "") << "the refresh notes no sign-in step";
}

TEST_F(SignInTest, ReusedCodeIsRefusedAndRevokesWhatItGave) {
    const std::string code = SignIn();
    // The order matters: the pair has to be refreshed before the code is used again, since the
    // reuse revokes the refresh token that this step needs.
    const Json tokens = Json::parse(Exchange(code).body);
    // The pair was already rotated once: the revocation reaches the new pair too.
    const Json rotated = Json::parse(Refresh(tokens.at("refresh_token")).body);
    const HttpResponse reused = Exchange(code);
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(Json::parse(reused.body).at("error"), "invalid_grant");
    // The four tokens are two pairs: the access and refresh token from the exchange, and those
    // from the refresh that followed.
    EXPECT_EQ(LastStep(), "token: code grant refused: code already used; 4 tokens issued for it revoked");
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens.at("access_token"))}).status, 401);
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(rotated.at("access_token"))}).status, 401);
    // A revoked refresh token is answered with 400 by the token endpoint, while a revoked access
    // token gets 401 from the API.
    EXPECT_EQ(Refresh(rotated.at("refresh_token")).status, 400);
    // The fixture's own tokens did not come from this code, so the revocation must leave them
    // working.
    EXPECT_EQ(HttpClient::Get(MetadataURL("A1"), {Bearer(tokens_.accessToken)}).status, 200)
        << "other sign-ins keep their tokens";
}

TEST_F(SignInTest, CodeGrantRefusals) {
    struct Case {
        const char* name;
        std::string verifier;
        std::string redirect;
        int advanceSeconds;
        const char* step;
    };
    // The wrong verifier has 43 characters, the shortest length PKCE allows, so it is refused for
    // not matching and not for its form. The other redirect differs from the real one only in its
    // port.
    const Case cases[] = {
        {"wrong verifier", std::string(43, 'v'), kRedirect, 0, "code_verifier does not match"},
        {"other redirect URI", kVerifier, "http://127.0.0.1:43118/callback", 0, "redirect_uri differs"},
        {"expired", kVerifier, kRedirect, 61, "code expired"},
    };
    for (const Case& item : cases) {
        const std::string code = SignIn();
        // The clock moves after the sign-in, so that the code ages; moved earlier, the code would
        // simply be issued at the later time. Rows with 0 leave the clock alone. The row that
        // moves it comes last, so no other row runs on the shifted clock.
        simulator_.AdvanceClock(std::chrono::seconds(item.advanceSeconds));
        const HttpResponse refused = Exchange(code, item.verifier, item.redirect);
        EXPECT_EQ(refused.status, 400) << item.name;
        EXPECT_EQ(Json::parse(refused.body).at("error"), "invalid_grant") << item.name;
        EXPECT_NE(LastStep().find(item.step), std::string::npos) << item.name << ": " << LastStep();
        // The retry uses the right verifier and redirect, so in the first two rows only the
        // earlier refusal can explain the 400. LastStep is read before it, because the retry adds
        // an entry of its own.
        EXPECT_EQ(Exchange(code).status, 400) << item.name << ": a refused attempt spends the code";
    }
    EXPECT_EQ(Exchange("never-issued").status, 400);
    const HttpResponse missing =
        RefreshWithBody("grant_type=authorization_code&redirect_uri=x&" + ClientFields());
    // Without a code or a verifier the request is malformed, which is a different error from a
    // code that is well formed but not accepted.
    EXPECT_EQ(missing.status, 400);
    EXPECT_EQ(Json::parse(missing.body).at("error"), "invalid_request");
}

TEST_F(SignInTest, JournalRecordsEachStepWithoutSecrets) {
    // Requests made during set-up would otherwise be counted too; after this, the sign-in and the
    // exchange must be the only two entries.
    simulator_.ClearJournal();
    const std::string code = SignIn();
    const HttpResponse tokens = Exchange(code);
    ASSERT_EQ(tokens.status, 200);
    const auto entries = simulator_.Journal();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].step, "authorize: signed in as alice; code issued");
    EXPECT_EQ(entries[1].step, "token: code granted; tokens issued to alice");
    const Json answer = Json::parse(tokens.body);
    for (const auto& entry : entries) {
        // Joins the entry's path, query, step and header values into one text, so that a single
        // search per secret covers them all.
        std::string all = entry.path + entry.query + entry.step;
        for (const auto& header : entry.headers) all += header.value;
        for (const std::string& secret : {std::string("p@ss"), code, std::string(kVerifier), std::string(kClientSecret),
                                         answer.at("access_token").get<std::string>()}) {
            EXPECT_EQ(all.find(secret), std::string::npos) << secret;
        }
    }
}

TEST_F(SignInTest, ControlApiAddsUsersAndSetsAutoApprove) {
    // Sends a JSON body with whichever method is passed, so it serves the POST for users as well
    // as the PUT for settings.
    auto put = [this](const std::string& path, const std::string& body, const std::string& method) {
        HttpRequest request;
        request.method = method;
        request.url = Base() + path;
        request.body = body;
        request.hasBody = true;
        request.headers = {"Content-Type: application/json"};
        return HttpClient::Perform(request);
    };
    EXPECT_EQ(put("/_control/users", R"({"name":"bob","password":"pw"})", "POST").status, 200);
    // A space in the user name is enough for a refusal.
    EXPECT_EQ(put("/_control/users", R"({"name":"b b","password":"pw"})", "POST").status, 400);
    EXPECT_EQ(put("/_control/settings", R"({"autoApprove":"nobody"})", "PUT").status, 400);
    // This works only because bob was added above; the unknown name just before it was refused.
    // From here on a plain GET redirects at once.
    EXPECT_EQ(put("/_control/settings", R"({"autoApprove":"bob"})", "PUT").status, 200);
    EXPECT_EQ(Authorize(GoodRequest()).status, 302);
    // A JSON null switches automatic approval off, and the same request gets the form again with
    // status 200.
    EXPECT_EQ(put("/_control/settings", R"({"autoApprove":null})", "PUT").status, 200);
    EXPECT_EQ(Authorize(GoodRequest()).status, 200);
}

} // namespace

} // namespace korvex_sim_test
