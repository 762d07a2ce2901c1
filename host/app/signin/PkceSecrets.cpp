/*
 * Makes the random and derived texts of one sign-in with libsodium. Random bytes become base64url
 * text, and the challenge is the hash of that text, so the verifier has to exist before it.
 */
#include "signin/PkceSecrets.h"

#include <sodium.h>

#include <array>

namespace vchost_app {
namespace {

std::string Base64Url(const unsigned char* bytes, std::size_t length) {
  // The size includes the terminating zero: 65 for 48 bytes, which leaves 64 characters after the
  // resize.
  const std::size_t size = sodium_base64_ENCODED_LEN(length, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  std::string text(size, '\0');
  sodium_bin2base64(text.data(), size, bytes, length, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  text.resize(size - 1);  // the terminating zero
  return text;
}

template <std::size_t Size>
std::string RandomText() {
  std::array<unsigned char, Size> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  std::string text = Base64Url(bytes.data(), bytes.size());
  // Wipes the raw bytes from the stack; an ordinary fill just before return could be optimised
  // away.
  sodium_memzero(bytes.data(), bytes.size());
  return text;
}

}  // namespace

std::string S256Challenge(std::string_view verifier) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  // Hashes the verifier's characters, not the 48 bytes behind them, since the characters are what
  // the token endpoint receives.
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
  return Base64Url(digest.data(), digest.size());
}

std::optional<PkceSecrets> MakePkceSecrets() {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure.
  if (sodium_init() < 0) return std::nullopt;
  PkceSecrets secrets;
  secrets.verifier = RandomText<48>();
  secrets.challenge = S256Challenge(secrets.verifier);
  secrets.state = RandomText<32>();
  return secrets;
}

}  // namespace vchost_app
