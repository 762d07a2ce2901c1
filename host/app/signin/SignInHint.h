// The connector asks the Korvex panel for tokens again when no token works
// (the panel event "idKorvexSetTokens" raised after start-up). vchost stands
// in for the panel: it notes the request in the sign-in record, for doctor,
// and ends the command with the hint to sign in again. Main thread.
#pragma once

#include <cstddef>
#include <string>

namespace vchost_app {

inline constexpr const char* kTokensRequestEvent = "idKorvexSetTokens";

// How many requests for tokens the panel got in this session so far.
std::size_t TokenRequestsSoFar();

// When the panel got more requests than `before` (counted before the
// command ran), records when and prints "vchost: sign in again: vchost
// signin ACCOUNT_URL" on standard error, with the account URL in force when
// there is one. True when it did.
bool ReportTokenRequests(std::size_t before);

// The hint's command for the account URL in force ("ACCOUNT_URL" when none).
std::string SignInAgainCommand();

}  // namespace vchost_app
