#include "korvex/TokenAnswer.h"

#include "util/JSONStringText.h"

std::optional<std::string> ReadQuotedMember(std::string_view text, std::string_view member) {
  std::string marker;
  marker.reserve(member.size() + 4);
  marker.append("\"").append(member).append("\":\"");
  return JSONStringText::PlainValueAfter(text, marker);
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
