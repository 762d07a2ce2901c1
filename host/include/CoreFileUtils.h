// Conversions between UTF-8 paths and file references, and whole-file and
// folder operations. Stateless: callable from any thread.
#pragma once

#include <string>

#include "IDFile.h"
#include "PMTypes.h"

namespace CoreFileUtils {

// Makes a reference to the UTF-8 path `utf8` (taken as it is). An empty text
// gives an empty reference and kFailure.
VCHOST_API ErrorCode UTF8ToAFile(const std::string& utf8, IDFile& out);
// The reference's path as UTF-8. kFailure (and `out` empty) without a path.
VCHOST_API ErrorCode AFileToUTF8(const IDFile& file, std::string& out);

// Creates a new empty file, readable and writable by the user only, in the
// temporary folder ($TMPDIR, else /tmp), named `prefix`, six random characters,
// then `suffix`. Prefix and suffix may not contain "/" or NUL. kFailure when no
// file could be created; `out` is then unchanged.
VCHOST_API ErrorCode CreateUniqueTempFile(const std::string& prefix, const std::string& suffix, IDFile& out);

// Copies the regular file `source` onto `target`. The copy is written under a
// temporary name beside the target and renamed into place, so readers never see
// half a file. With `failIfExists` true an existing target is an error; with
// `preserveModificationTime` true the target gets the source's modification time.
VCHOST_API ErrorCode CopyFileW(const IDFile& source, const IDFile& target, bool16 failIfExists,
                               bool16 preserveModificationTime);

// Deletes the folder `folder`. With `onlyIfEmpty` false its whole contents go
// too (symbolic links inside are removed, not followed). kSuccess when the
// folder no longer exists afterwards.
VCHOST_API ErrorCode DeleteDirectory(const IDFile& folder, bool16 onlyIfEmpty);

}  // namespace CoreFileUtils
