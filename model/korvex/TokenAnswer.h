// Reading the answers of the Korvex service's token and file-type requests.
// Plain text search, no JSON parser for the whole answer: the service writes
// compact JSON and the client reads only a few string members, each decoded
// as the JSON string it is. Pure functions: any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two tokens of a successful refresh-grant answer.
struct TokenAnswer {
  std::string accessToken;
  std::string refreshToken;
};

// The string value after the first `"member":"` in `text`, its escapes
// decoded (a token written "a\/b" is "a/b"). nullopt when the member does
// not occur in exactly that form (a blank between the colon and the opening
// quote is not recognised), when no closing quote follows, when the value is
// not valid JSON string text, or when it decodes to a double quote or a
// control character (which would break the header or the panel message the
// value goes into).
std::optional<std::string> ReadQuotedMember(std::string_view text, std::string_view member);

// Both tokens of a refresh-grant answer (members "access_token" and
// "refresh_token", read with ReadQuotedMember); nullopt unless both are found
// and neither is empty.
std::optional<TokenAnswer> ReadTokenAnswer(std::string_view answer);

// The "filetype" member of a file-type answer; empty when it is missing.
std::string ReadFileTypeAnswer(std::string_view answer);
