// Which files the host's file streams hold open, so that a file still being
// read is never chosen for overwriting.
#pragma once

#include <string>

namespace host {

// Process-wide and thread-safe. A path may be open several times; it counts
// as open until every opening was closed.
class OpenFileRegistry {
 public:
  static void Opened(const std::string& path);
  static void Closed(const std::string& path);
  static bool IsOpen(const std::string& path);
};

}  // namespace host
