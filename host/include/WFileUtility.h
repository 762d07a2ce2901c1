// Paths of files as the host's user interface uses them.
#pragma once

#include "IDFile.h"

// Stateless: callable from any thread.
class VCHOST_API WFileUtility {
 public:
  // The folder that holds `file` (its path without the last component), in
  // `folder`. False, and `folder` unchanged, when `file` has no path or no
  // folder above it.
  static bool GetDirectory(const IDFile& file, IDFile& folder);
};
