/*
 * Walks a folder tree, loads each regular file that is not excluded whole into memory and searches
 * its bytes for each secret. The search tries the secret's own bytes first, then two zero-padded
 * forms.
 */
#include "SecretScan.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tokens_test {
namespace {

// Pairs each byte with a zero byte, which equals UTF-16 for ASCII text: "ab" becomes 61 00 62 00,
// or 00 61 00 62 when bigEndian.
std::string Widened(std::string_view secret, bool bigEndian) {
  std::string wide;
  for (char byte : secret) {
    if (bigEndian) wide.push_back('\0');
    wide.push_back(byte);
    if (!bigEndian) wide.push_back('\0');
  }
  return wide;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

bool ContainsInClear(std::string_view bytes, std::string_view secret) {
  // An empty string is found at position 0 of anything, so without this every file would match.
  if (secret.empty()) return false;
  return bytes.find(secret) != std::string_view::npos || bytes.find(Widened(secret, false)) != std::string_view::npos ||
         bytes.find(Widened(secret, true)) != std::string_view::npos;
}

std::vector<std::string> FilesHoldingSecrets(const std::filesystem::path& folder, const std::vector<std::string>& secrets,
                                             const std::vector<std::filesystem::path>& excluded) {
  std::vector<std::string> findings;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    // Paths compare by spelling, so an exclusion must start with `folder` as the caller wrote it.
    if (std::find(excluded.begin(), excluded.end(), it->path()) != excluded.end()) continue;
    const std::string bytes = ReadAll(it->path());
    for (const std::string& secret : secrets) {
      if (ContainsInClear(bytes, secret)) findings.push_back(it->path().string() + ": " + secret);
    }
  }
  return findings;
}

}  // namespace tokens_test
