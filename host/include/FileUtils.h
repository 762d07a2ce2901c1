// Opening, reading and atomically writing files by reference.
// Stateless: callable from any thread.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "IDFile.h"
#include "PMTypes.h"

namespace FileUtils {

// Opens the file with an fopen mode: "r", "w", "a", each optionally with "b"
// and/or "+" ("rb", "r+", "rb+", "r+b", ...). Any other mode, no path, or a
// failed open gives null. The descriptor is closed on exec. The caller closes
// the stream with fclose.
VCHOST_API FILE* OpenFile(const IDFile& file, const char* mode);

// Replaces `target` with `bytes` so that readers see the old or the new
// content, never a mixture: writes a temporary file in the target's folder,
// flushes it to disk, and renames it over the target. On failure the target is
// untouched and the temporary file removed. A symbolic link is followed to the
// file it names, which is replaced (the link stays); a target that exists and
// is not a regular file (a device, a FIFO, a folder) is refused, untouched.
VCHOST_API ErrorCode WriteFileAtomically(const IDFile& target, std::string_view bytes);

// Reads the whole file into `out`. False (and `out` unchanged) when it cannot
// be opened or read.
VCHOST_API bool ReadFile(const IDFile& file, std::string& out);

// The folder that holds the running program. False when it cannot be found.
VCHOST_API bool GetAppFolder(IDFile& out);

}  // namespace FileUtils
