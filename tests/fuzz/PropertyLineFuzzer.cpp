// Feeds arbitrary lines to the properties line parser. Every line must be
// handled without a crash, and the invariants of the object must hold.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/PropertiesFile.h"
#include "config/VCProperties.h"

namespace {

class StandaloneBoss : public IPMUnknown {
 public:
  IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
  void AddRef() const override {}
  void Release() const override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandaloneBoss boss;
  VCProperties properties(&boss);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Lines as the file reader hands them over: split at LF.
  while (true) {
    const std::size_t end = input.find('\n');
    ParsePropertyLine(properties, input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  const uint32 interval = properties.GetLinkStatusInterval();
  if (interval < 3 || interval > 300) std::abort();
  if (properties.GetCacheLimit() > 100000) std::abort();
  return 0;
}
