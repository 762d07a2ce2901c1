// Per-user protection of secrets (tokens, client secrets) that the host keeps
// in persistent data.
//
// A protected value is text: the marker "vcsecret1:" followed by base64 of a
// random nonce and the XChaCha20-Poly1305 ciphertext of the secret, so it can
// be stored in a UTF-16 persistent string. The key is 32 random bytes in the
// file "key" of the host's profile folder (see ProfileFolder), created on
// first protection with mode 0600 in a folder created with mode 0700. Only a
// user who can read that file can unprotect the value, and any change to a
// protected value is detected.
//
// Thread safety: every function may be called from any thread, also while
// another thread or process creates the key file. The profile folder follows
// $HOME and the XDG variables, so calls must not race with setenv/unsetenv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PMTypes.h"

namespace vcplatform {

// The protected form of `plain` (any bytes, also empty). Each call uses a new
// nonce, so protecting one secret twice gives two different texts. nullopt
// when the key cannot be read or created (no profile folder, a key file of the
// wrong size, not a regular file, not owned by the user or readable by group
// or others) or libsodium cannot be initialised.
VCHOST_API std::optional<std::string> ProtectSecret(std::string_view plain);

// The secret inside a protected value. A value without the marker is returned
// unchanged, so plain values stored before protection existed still read.
// nullopt for a marked value that does not decrypt: changed, truncated,
// protected under another user's key, or the key is missing or refused. A
// missing key is never created here.
VCHOST_API std::optional<std::string> UnprotectSecret(std::string_view stored);

// True when `stored` carries the protection marker (whether or not it would
// decrypt).
VCHOST_API bool IsProtected(std::string_view stored);

}  // namespace vcplatform
