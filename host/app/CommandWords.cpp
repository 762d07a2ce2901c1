/*
 * Splits a line in one pass from left to right: the outer loop finds where a word begins, the
 * inner loop builds it up to the next unquoted blank. Quoted and bare parts that touch join into
 * one word, so a'b c'd gives the single word "ab cd". On failure `words` still holds the words
 * finished before the bad one.
 */
#include "CommandWords.h"

namespace vchost_app {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads a double-quoted part starting after its opening quote; `at` ends
// after the closing quote. False when it is not closed.
bool ReadDoubleQuoted(const std::string& line, std::size_t& at, std::string& word) {
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '"') return true;
    if (c == '\\' && at < line.size()) {
      const char next = line[at];
      if (next == '$' || next == '`' || next == '"' || next == '\\') {
        word += next;
        ++at;
        continue;
      }
    }
    word += c;
  }
  return false;
}

}  // namespace

bool SplitCommandWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    // Tested only where a word begins, so a#b keeps its #. A blank line succeeds with no words.
    if (at >= line.size() || line[at] == '#') return true;
    std::string word;
    while (at < line.size() && !IsBlank(line[at])) {
      const char c = line[at++];
      if (c == '\\') {
        if (at >= line.size()) {
          error = "a backslash ends the line";
          return false;
        }
        word += line[at++];
      } else if (c == '\'') {
        const std::size_t close = line.find('\'', at);
        if (close == std::string::npos) {
          error = "a single quote is not closed";
          return false;
        }
        word.append(line, at, close - at);
        at = close + 1;
      } else if (c == '"') {
        if (!ReadDoubleQuoted(line, at, word)) {
          error = "a double quote is not closed";
          return false;
        }
      } else {
        word += c;
      }
    }
    // Pushed even when empty, which is how "" reaches a command as an argument.
    words.push_back(std::move(word));
  }
  return true;
}

}  // namespace vchost_app
