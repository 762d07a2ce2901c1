// Streams on files.
#pragma once

#include "IDFile.h"
#include "IPMStream.h"

namespace StreamUtil {

// Open modes of file streams.
inline constexpr int32 kOpenReadOnly = 1;

// A new reading stream on `file` (counted; the caller releases it), or null
// when `mode` is not kOpenReadOnly. The file is opened on the first operation
// that needs its contents (a transfer, a seek, GetSize), not here; a file that
// cannot be opened then puts the stream into the failure state. `fileType` and
// `creator` are the file's type and creator codes (0x3F3F3F3F: unknown);
// files have none on this platform, so they are accepted and not used. Closing the stream closes the file; it may be used again and then
// opens the file again. Any thread; one stream is used by one thread at a time.
VCHOST_API IPMStream* CreateFileStreamReadLazy(const IDFile& file, int32 mode = kOpenReadOnly,
                                               uint32 fileType = 0x3F3F3F3F, uint32 creator = 0x3F3F3F3F);

// True while a file stream made here holds `file` open. Any thread.
VCHOST_API bool16 IsFileStreamOpen(const IDFile& file);

}  // namespace StreamUtil
