// Per-user folders of the host, following $HOME and the XDG base-directory
// variables so that a whole installation can be sandboxed by pointing HOME at
// another folder.
//
// Thread safety: every function may be called from any thread. They read the
// process environment, so they must not race with setenv/unsetenv.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "PMTypes.h"

namespace vcplatform {

// The user's local application-data folder: $XDG_DATA_HOME when it is set to
// an absolute path, else $HOME/.local/share. nullopt when neither variable
// yields an absolute path. The folder is not created.
VCHOST_API std::optional<std::string> LocalAppDataFolder();

// The user's Documents folder: $XDG_DOCUMENTS_DIR when it is set to an
// absolute path, else $HOME/Documents. Returned whether or not it exists; it
// is never created. nullopt when neither variable yields an absolute path.
VCHOST_API std::optional<std::string> DocumentsFolder();

// The host's profile folder, where its session data and per-user key live:
// $XDG_CONFIG_HOME/vchost when XDG_CONFIG_HOME is absolute, else
// $HOME/.config/vchost. Not created by this call (see EnsureFolder).
VCHOST_API std::optional<std::string> ProfileFolder();

// Creates `path` and any missing parents, each new folder with `mode` (less
// the process umask). Existing folders keep their mode. True when `path` is a
// folder afterwards; false when it or a parent exists as something else or
// cannot be created. `path` must be absolute.
VCHOST_API bool EnsureFolder(const std::string& path, mode_t mode);

}  // namespace vcplatform
