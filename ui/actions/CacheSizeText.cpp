#include "actions/CacheSizeText.h"

#include "INumberUtils.h"
#include "InterfacePtr.h"
#include "StringUtils.h"
#include "UtilsBoss.h"

namespace {

struct SizeUnit {
  uint64 from;   // the first size shown in this unit
  double bytes;  // bytes per unit
  const char* key;
};

// Largest unit first. The byte range runs to ten kilobytes, so that a small
// cache is not shown as a fraction of a kilobyte.
constexpr SizeUnit kUnits[] = {
    {1073741824u, 1073741824.0, "kCacheSizeParamGB"},
    {1048576u, 1048576.0, "kCacheSizeParamMB"},
    {10240u, 1024.0, "kCacheSizeParamKB"},
    {0u, 1.0, "kCacheSizeParamBytes"},
};

const SizeUnit& UnitFor(uint64 bytes) {
  for (const SizeUnit& unit : kUnits) {
    if (bytes >= unit.from) return unit;
  }
  return kUnits[3];
}

}  // namespace

PMString CacheSizeText(uint64 bytes) {
  const SizeUnit& unit = UnitFor(bytes);
  PMString number;
  number.AppendNumber(static_cast<double>(bytes) / unit.bytes, 1, kTrue, kTrue);
  number.SetTranslatable(kFalse);
  InterfacePtr<INumberUtils> numbers(UtilsBoss::QueryUtils<INumberUtils>());
  if (numbers) numbers->LocalizeDecimalText(number);
  PMString text(unit.key);
  text.Translate();
  StringUtils::ReplaceStringParameters(&text, number);
  text.SetTranslatable(kFalse);
  return text;
}
