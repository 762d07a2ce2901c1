// Splits arbitrary lines of a vchost run into words. Whatever a line splits
// into must come back unchanged when each word is single-quoted again and
// the line split once more.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandWords.h"

namespace {

std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  std::string error;
  if (!vchost_app::SplitCommandWords(line, words, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string again;
  for (const std::string& word : words) again += Quote(word) + " ";
  std::vector<std::string> reread;
  if (!vchost_app::SplitCommandWords(again, reread, error) || reread != words) std::abort();
  return 0;
}
