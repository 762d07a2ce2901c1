// Reading the answers of the Korvex service's token and file-type requests.
// Plain text search, no JSON parser: the service writes compact JSON and the
// client reads only a few string members. Pure functions: any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two tokens of a successful refresh-grant answer.
struct TokenAnswer {
  std::string accessToken;
  std::string refreshToken;
};

// The text after the first `"member":"` in `text` up to the next double
// quote, or to the end of `text` when no quote follows. nullopt when the
// member does not occur in exactly that form: a blank between the colon and
// the opening quote is not recognised, and escapes are not interpreted.
std::optional<std::string> ReadQuotedMember(std::string_view text, std::string_view member);

// Both tokens of a refresh-grant answer (members "access_token" and
// "refresh_token", read with ReadQuotedMember); nullopt unless both are found
// and neither is empty.
std::optional<TokenAnswer> ReadTokenAnswer(std::string_view answer);

// The "filetype" member of a file-type answer; empty when it is missing.
std::string ReadFileTypeAnswer(std::string_view answer);
