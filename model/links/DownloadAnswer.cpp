/*
 * Cuts one quoted value out of an answer by exact text search, so a space after the key's colon
 * prevents a match.
 */
#include "links/DownloadAnswer.h"

#include <string_view>

std::string FileURLOfDownloadAnswer(const std::string& answer) {
  static constexpr std::string_view kKey = "\"s3_file\":\"";
  const std::size_t key = answer.find(kKey);
  if (key == std::string::npos) return {};
  const std::size_t start = key + kKey.size();
  const std::size_t end = answer.find('"', start);
  if (end == std::string::npos) return {};
  return answer.substr(start, end - start);
}
