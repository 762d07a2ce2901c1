// Feeds arbitrary bytes to the reader of the host's database files: it must
// reject or accept without crashing or allocating beyond the input, and what
// it accepts must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "databases/DatabaseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  host::DatabaseImage image;
  std::string error;
  if (!host::DecodeDatabaseImage(bytes, image, error)) return 0;
  if (host::EncodeDatabaseImage(image) != bytes) std::abort();
  return 0;
}
