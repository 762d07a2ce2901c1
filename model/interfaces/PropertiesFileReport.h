// What reading the connector properties file found, for diagnostics: where
// the file is looked for, whether it was read, and which lines were ignored
// or kept although their value cannot work.
#pragma once

#include <string>
#include <vector>

#include "PMTypes.h"

// One line of the file and what was wrong with it.
struct PropertiesLineNote {
  uint32 line = 0;     // 1 for the first line
  std::string key;     // the bytes before the first "=", as they stand (may be empty)
  std::string reason;  // plain text, e.g. "unknown key", "bad value", "out of range"
};

struct PropertiesFileReport {
  enum class State {
    kNotFound,    // no file (or no application-data or properties folder)
    kEmpty,       // the file exists and is empty: nothing to read
    kRead,        // read to its end
    kUnreadable,  // it exists but could not be opened or read; see unreadableReason
  };
  // At most this many notes are kept in each list; the rest are only counted.
  static constexpr std::size_t kMaximumNotes = 100;

  std::string path;  // where the file is looked for; empty when the application-data folder is unknown
  State state = State::kNotFound;
  std::string unreadableReason;  // the system's reason, for kUnreadable
  std::vector<PropertiesLineNote> ignored;   // lines that changed nothing
  std::vector<PropertiesLineNote> warnings;  // lines applied whose value cannot work
  uint32 ignoredNotListed = 0;
  uint32 warningsNotListed = 0;
};
