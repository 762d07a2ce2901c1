#include "platform/SecretProtection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <memory>

#include "platform/Folders.h"

namespace vcplatform {
namespace {

constexpr std::string_view kMarker = "vcsecret1:";
constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kKeyFileMode = 0600;

// Key bytes live in sodium_malloc memory, which is kept out of swap where the
// system allows and wiped when freed.
using KeyBuffer = std::unique_ptr<unsigned char, decltype(&sodium_free)>;

KeyBuffer AllocateKey() {
  return KeyBuffer(static_cast<unsigned char*>(sodium_malloc(kKeySize)), &sodium_free);
}

bool InitialiseSodium() {
  // sodium_init is safe to repeat, but one call suffices; the static's
  // initialisation is thread-safe.
  static const bool initialised = sodium_init() >= 0;
  return initialised;
}

enum class KeyFileState { kLoaded, kMissing, kRefused };

// Moves exactly `size` bytes through `transfer` (::read or ::write), going
// on after short counts and interrupted calls. False on an error or when the
// file ends first.
template <typename Byte, typename Transfer>
bool TransferExactly(int descriptor, Byte* buffer, std::size_t size, Transfer transfer) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t count = transfer(descriptor, buffer + done, size - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  return true;
}

// A key file is accepted only when it is a regular file of the user's own,
// of exactly the key size, that no one else may read or write.
bool IsAcceptableKeyFile(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0 &&
         status.st_size == static_cast<off_t>(kKeySize);
}

KeyFileState LoadKey(const std::string& path, unsigned char* key) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    return errno == ENOENT ? KeyFileState::kMissing : KeyFileState::kRefused;
  }
  struct stat status {};
  bool loaded = ::fstat(descriptor, &status) == 0 && IsAcceptableKeyFile(status) &&
                TransferExactly(descriptor, key, kKeySize, ::read);
  ::close(descriptor);
  return loaded ? KeyFileState::kLoaded : KeyFileState::kRefused;
}

// Writes a new random key under a temporary name and links it to `path`.
// link() never replaces an existing file, so when several threads or
// processes race, the first link wins and the others drop their candidate;
// every caller then reads the one key that is in place.
bool CreateKeyFile(const std::string& folder, const std::string& path) {
  std::string temporary = folder + "/key.XXXXXX";
  int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  KeyBuffer candidate = AllocateKey();
  bool written = candidate != nullptr && ::fchmod(descriptor, kKeyFileMode) == 0;
  if (written) {
    randombytes_buf(candidate.get(), kKeySize);
    written = TransferExactly(descriptor, candidate.get(), kKeySize, ::write) && ::fsync(descriptor) == 0;
  }
  written = ::close(descriptor) == 0 && written;
  bool linked = written && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
  ::unlink(temporary.c_str());
  return linked;
}

// Reads the user's key into `key`, creating the key file first when it is
// missing and `create` is set.
bool ObtainKey(unsigned char* key, bool create) {
  auto folder = ProfileFolder();
  if (!folder) {
    return false;
  }
  std::string path = *folder + "/key";
  KeyFileState state = LoadKey(path, key);
  if (state != KeyFileState::kMissing || !create) {
    return state == KeyFileState::kLoaded;
  }
  if (!EnsureFolder(*folder, kFolderMode) || !CreateKeyFile(*folder, path)) {
    return false;
  }
  return LoadKey(path, key) == KeyFileState::kLoaded;
}

const unsigned char* AdditionalData() { return reinterpret_cast<const unsigned char*>(kMarker.data()); }

std::string Encrypt(std::string_view plain, const unsigned char* key) {
  std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
  randombytes_buf(nonce, kNonceSize);
  unsigned long long sealed_size = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &sealed_size,
                                             reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                             AdditionalData(), kMarker.size(), nullptr, nonce, key);
  std::string text(sodium_base64_encoded_len(sealed.size(), kBase64Variant), '\0');
  sodium_bin2base64(text.data(), text.size(), nonce, sealed.size(), kBase64Variant);
  text.resize(text.size() - 1);  // the encoder's terminating NUL
  return std::string(kMarker) + text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');  // base64 is never shorter than its bytes
  std::size_t size = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        nullptr, &size, &end, kBase64Variant) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

std::optional<std::string> Decrypt(std::string_view sealed, const unsigned char* key) {
  if (sealed.size() < kNonceSize + kTagSize) {
    return std::nullopt;
  }
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
  std::string plain(sealed.size() - kNonceSize - kTagSize, '\0');
  unsigned long long plain_size = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plain_size,
                                                 nullptr, nonce + kNonceSize, sealed.size() - kNonceSize,
                                                 AdditionalData(), kMarker.size(), nonce, key) != 0) {
    return std::nullopt;
  }
  plain.resize(plain_size);
  return plain;
}

}  // namespace

bool IsProtected(std::string_view stored) { return stored.starts_with(kMarker); }

std::optional<std::string> ProtectSecret(std::string_view plain) {
  try {
    if (!InitialiseSodium()) {
      return std::nullopt;
    }
    KeyBuffer key = AllocateKey();
    if (key == nullptr || !ObtainKey(key.get(), true)) {
      return std::nullopt;
    }
    return Encrypt(plain, key.get());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> UnprotectSecret(std::string_view stored) {
  try {
    if (!IsProtected(stored)) {
      return std::string(stored);
    }
    if (!InitialiseSodium()) {
      return std::nullopt;
    }
    auto sealed = DecodeBase64(stored.substr(kMarker.size()));
    if (!sealed) {
      return std::nullopt;
    }
    KeyBuffer key = AllocateKey();
    if (key == nullptr || !ObtainKey(key.get(), false)) {
      return std::nullopt;
    }
    return Decrypt(*sealed, key.get());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace vcplatform
