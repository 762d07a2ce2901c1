// Splitting one line of a vchost run into words, as a POSIX shell splits
// words, without any expansion.
#pragma once

#include <string>
#include <vector>

namespace vchost_app {

// Words are separated by blanks and tabs. A backslash outside quotes keeps the
// next character as it is; single quotes keep everything up to the next single
// quote; inside double quotes a backslash keeps a following $, `, " or \ (and
// is kept itself before any other character). "" and '' make an empty word.
// A # that begins a word starts a comment to the end of the line. Nothing is
// expanded ($HOME, *, ~ stay as they are). False with `error` set on an
// unterminated quote or a backslash at the end of the line.
bool SplitCommandWords(const std::string& line, std::vector<std::string>& words, std::string& error);

}  // namespace vchost_app
