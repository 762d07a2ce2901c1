/*
 * Turns the program's arguments into SimulatorOptions plus the help and seed flags, and holds the
 * text that --help prints. Parse walks the arguments once, left to right, and stops at the first
 * one it can't accept, leaving the reason in error_. ReadPort does the same for the two port
 * options, so a caller has one place to look for the message whichever step failed. What was
 * stored before a failure stays in options_, so the options are meant to be read only after Parse
 * returned true. The help text is a fixed string that isn't built from the parser's option names,
 * so a change to the options has to be made in both.
 */
#include "CommandLine.h"

#include <charconv>

namespace korvex_sim {

// Accepts only text that is a decimal number from 0 to 65535 in full, and writes port only then,
// so a refused value leaves the earlier or default port in place. 0 is let through because it asks
// for a free port.
bool CommandLine::ReadPort(const std::string& text, int& port) {
    int value = -1;
    // from_chars skips no blanks, takes no leading "+" and ignores the locale. It reports where it
    // stopped instead of failing on trailing text, which is why the end pointer is compared below.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test catches a different input: "http" gives an error code and "99999999999" an
    // out-of-range one, "80x" parses as 80 but stops before the x, "-1" is negative, and "65536"
    // fits an int but isn't a port.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0 ||
        value > 65535) {
        error_ = "not a port number: " + text;
        return false;
    }
    port = value;
    return true;
}

// Expects the arguments without the program name, which main strips. Options may come in any
// order, and a repeated one overrides the earlier: "--http-port 80 --http-port 81" ends with 81.
// Flags and options are not reset at the start, so a second call on the same object would add to
// the first.
bool CommandLine::Parse(const std::vector<std::string>& arguments) {
    // An index rather than a range loop, because an option with a value uses up two arguments in
    // one pass.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Parsing goes on after the help flag, so a later bad argument still makes Parse return
        // false, and main then prints the error instead of the help.
        if (argument == "--help" || argument == "-h") {
            wantsHelp_ = true;
            continue;
        }
        if (argument == "--seed") {
            wantsSeed_ = true;
            continue;
        }
        // An option with a value has to be named both here and in the chain of ifs below. Missing
        // here, it is refused as unknown; missing below, its value would be skipped without
        // effect.
        const bool takesValue = argument == "--http-port" || argument == "--https-port" || argument == "--cert" ||
                                argument == "--key" || argument == "--bind";
        // Names are compared whole, so "--http-port=8080" ends up here, as does a stray word
        // without dashes.
        if (!takesValue) {
            error_ = "unknown option: " + argument;
            return false;
        }
        // Guards the read of the next element: with "--cert" as the only argument, 0 + 1 >= 1
        // holds and the vector is never read past its end.
        if (index + 1 >= arguments.size()) {
            error_ = "option needs a value: " + argument;
            return false;
        }
        // Moves index onto the value, so that the loop's own increment lands on the next option.
        // For "--http-port 8080 --seed" index goes from 0 to 1 here and then to 2.
        const std::string& value = arguments[++index];
        // The && keeps ReadPort from running for other options, whose values needn't be numbers.
        // It has already set error_ when it returns false.
        if (argument == "--http-port" && !ReadPort(value, options_.httpPort)) {
            return false;
        }
        if (argument == "--https-port" && !ReadPort(value, options_.httpsPort)) {
            return false;
        }
        if (argument == "--cert") {
            options_.certificateFile = value;
        }
        if (argument == "--key") {
            options_.privateKeyFile = value;
        }
        if (argument == "--bind") {
            options_.bindAddress = value;
        }
    }
    // True when exactly one of the two is empty. It has to wait until after the loop, since either
    // may come first. Giving neither is fine, even with --https-port, and an empty value counts as
    // not given.
    if (options_.certificateFile.empty() != options_.privateKeyFile.empty()) {
        error_ = "--cert and --key go together";
        return false;
    }
    // The file names and the bind address are taken as text; nothing here opens the files or
    // resolves the address.
    return true;
}

// Static, so the text is available without a parsed command line. The raw string keeps line breaks
// and quotes as typed, and it ends at the first closing parenthesis directly followed by a double
// quote, so the text itself mustn't contain that pair.
std::string CommandLine::HelpText() {
    return R"(korvex-sim - the Korvex service simulator

Usage: korvex-sim [--http-port N] [--https-port N --cert FILE --key FILE] [--seed] [--bind ADDRESS]

Options:
  --http-port N    port of the http server (default 0: any free port)
  --https-port N   port of the https server (default 0: any free port); https runs
                   only when --cert and --key are given
  --cert FILE      PEM server certificate (chain) for https
  --key FILE       PEM private key for https
  --bind ADDRESS   address to listen on (default 127.0.0.1; keep it on loopback)
  --seed           load demo content: assets demo-photo and demo-layout, workflow
                   job demo-job with media demo-media, the home page /, web
                   resources /web/page.html and /web/moved (301 to the page),
                   the user "designer" (password "korvex-demo") and the OAuth
                   client the connector ships with
  --help           this text

Environment: KORVEX_SIM_CLIENT_ID and KORVEX_SIM_CLIENT_SECRET (the OAuth
client), KORVEX_SIM_SUBSCRIPTION_KEY, KORVEX_SIM_AUTO_APPROVE (a user as whom
every sign-in is approved at once).

At start it prints each base URL on its own line on stdout (http first, then
https), then serves until SIGINT or SIGTERM. A port that another process
listens on is not shared: the program exits 1 with
"korvex-sim: port N: Address already in use".

Environment (the credentials the service accepts; unset: every refresh grant and
file-type query is refused until set through the control API):
  KORVEX_SIM_CLIENT_ID, KORVEX_SIM_CLIENT_SECRET   OAuth2 client (HTTP Basic)
  KORVEX_SIM_SUBSCRIPTION_KEY                       value of Ocp-Apim-Subscription-Key

Service endpoints (BASE is a printed base URL; the account URL is BASE + "/"):
  GET  /api/v4/media/ID/?versions=0        asset metadata (bearer token): compact JSON
                                           with "dateModified" (YYYY-MM-DDThh:mm:ssZ),
                                           "extension" (["ext"]), "fileSize", "thul"
  GET  /api/v4/media/ID/download/?type=original
                                           download answer (bearer token):
                                           {"s3_file":"BASE/_files/ID?expires=..&sig=.."};
                                           with a valid Ocp-Apim-Subscription-Key header
                                           also "filetype" (wrong key: 401)
  GET  /_files/ID?expires=T&sig=S          the original; signed, expiring (403 when the
                                           signature is bad or the time is past); no
                                           Authorization header (400 with one)
  GET  /api/v4/media/ID/thul/ID.EXT        low-resolution rendition (bearer token)
  GET  /v4/media/ID, /media/?mediaId=ID    the asset's page (HTML)
  POST /v6/authentication/oauth2/token     OAuth2 refresh grant: HTTP Basic client
                                           authentication, form body
                                           grant_type=refresh_token&refresh_token=..
                                           &client_id=..&client_secret=.. (required, equal
                                           to the Basic ones: else 400 invalid_client);
                                           answers {"access_token":..,"token_type":"Bearer",
                                           "expires_in":..,"refresh_token":..}; the refresh
                                           token rotates; unknown, used, expired or revoked
                                           ones get 400 invalid_grant; bad client 401.
                                           Also grant_type=authorization_code with code,
                                           redirect_uri, code_verifier (PKCE S256): the
                                           code once, within 60 s, for its client and
                                           redirect URI; a reused code is refused and the
                                           tokens issued for it are revoked
  GET  /v6/authentication/oauth2/authorize sign-in: response_type=code, client_id (the
                                           configured one), redirect_uri on loopback
                                           (http://127.0.0.1:PORT/.. or http://[::1]:PORT/..),
                                           code_challenge, code_challenge_method=S256,
                                           state; a failed check gets an error page (400),
                                           never a redirect; else the sign-in form (or,
                                           with autoApprove, a redirect with code and state)
  POST /v6/authentication/oauth2/authorize the form: username, password (wrong: the form
                                           again), or deny (redirect with error=access_denied)
  GET  /api/workflow/jobs/JOB/media        workflow job media (bearer token): indented
                                           JSON, keys written with ": "
  GET  /_workflow/JOB/MEDIA/FILENAME       workflow file (no token); with the
                                           subscription key and a bearer token:
                                           {"filetype":".."}
  GET/HEAD any other path                  web resources added through the control API,
                                           with Last-Modified and Content-Length, or
                                           their redirect
Tokens: 401 with WWW-Authenticate when missing, unknown, expired or revoked.
Issued tokens contain "+", "/" and a trailing "=": clients must encode them.
Every answer carries X-Korvex-Sim-Request: the journal sequence number.

Control API (JSON bodies; same operations as the C++ Simulator class):
  GET    /_control/health
  POST   /_control/assets                  {"id","name","original"|"originalBase64",
                                            "lowResolution"|"lowResolutionBase64",
                                            "lowResolutionExtension","dateModified",
                                            "extension","fileSize","thul","fileType"}
  PATCH  /_control/assets/ID               the members to change
  GET    /_control/assets/ID               summary
  DELETE /_control/assets/ID
  POST   /_control/workflow/jobs/JOB/media {"mediaId","fileName","content"|"contentBase64",
                                            "dateModified" (YYYY-MM-DDThh:mm:ss+hh:mm),
                                            "version","fileSize","fileType"}
  DELETE /_control/workflow/jobs/JOB
  POST   /_control/web                     {"path","content"|"contentBase64","contentType",
                                            "lastModified" (HTTP date or seconds),
                                            "redirect":{"status","location"}}
  DELETE /_control/web?path=PATH
  PUT    /_control/oauth/client            {"clientId","clientSecret"}
  PUT    /_control/subscription-key        {"key"}
  POST   /_control/users                   {"name","password"}: who may sign in
  DELETE /_control/users/NAME
  POST   /_control/tokens                  {} issues a pair, or {"accessToken","refreshToken"}
                                           registers one; answers access_token, refresh_token
  POST   /_control/tokens/expire           {"accessToken"} | {"refreshToken"} |
                                           {"allAccessTokens":true}
  POST   /_control/tokens/revoke           {"accessToken"} | {"refreshToken"}
  PUT    /_control/settings                {"accessTokenLifetimeSeconds",
                                            "refreshTokenLifetimeSeconds","fileUrlLifetimeSeconds"}
                                           (each 0 to 253402300799), "autoApprove": a user's
                                           name (sign-in approved at once) or null (off)
  POST   /_control/clock/advance           {"seconds"}: forward only, never past
                                           9999-12-31T23:59:59Z
  POST   /_control/faults                  {"kind":"status"|"delay"|"stall"|"truncate"|"redirect"|"drip",
                                            "pathPrefix","method","times" (negative: always),
                                            "status","durationMs" (stall: negative = until stop),
                                            "keepBytes","redirects","bytesPerSecond" (drip: 1 to
                                            1048576)}; waits at most a day
  DELETE /_control/faults
  GET    /_control/journal                 every service request: method, path, query,
                                           headers (secrets masked), body size, status,
                                           step (what the sign-in pages did)
  DELETE /_control/journal
Malformed control input (not a JSON object, a member of the wrong type, a
negative size, a value out of range) gets 400 {"ok":false,"error":REASON}.
)";
}

} // namespace korvex_sim
