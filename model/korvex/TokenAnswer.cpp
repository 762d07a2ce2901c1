/*
 * Cuts string members out of a service answer by searching for their exact opening text; a missing
 * token yields no answer at all, a missing file type an empty string.
 */
#include "korvex/TokenAnswer.h"

std::optional<std::string> ReadQuotedMember(std::string_view text, std::string_view member) {
  std::string marker;
  // The four extra characters are the quotes and colon around the name: "filetype" has 8
  // characters, so its marker has 12.
  marker.reserve(member.size() + 4);
  marker.append("\"").append(member).append("\":\"");
  const std::size_t found = text.find(marker);
  if (found == std::string_view::npos) return std::nullopt;
  const std::size_t start = found + marker.size();
  const std::size_t end = text.find('"', start);
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::optional<TokenAnswer> ReadTokenAnswer(std::string_view answer) {
  std::optional<std::string> accessToken = ReadQuotedMember(answer, "access_token");
  if (!accessToken || accessToken->empty()) return std::nullopt;
  std::optional<std::string> refreshToken = ReadQuotedMember(answer, "refresh_token");
  if (!refreshToken || refreshToken->empty()) return std::nullopt;
  return TokenAnswer{std::move(*accessToken), std::move(*refreshToken)};
}

std::string ReadFileTypeAnswer(std::string_view answer) {
  return ReadQuotedMember(answer, "filetype").value_or(std::string());
}
