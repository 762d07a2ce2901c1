/*
 * Asks the user before the asset cache is cleared or trimmed, and tells whether either action
 * applies. Both actions run through ConfirmAndChange, which builds the message from the cache's
 * current sizes, shows the alert and changes the cache only after "Yes". The cache is fetched from
 * the session on each call and never kept.
 */
#include "actions/CacheActions.h"

#include "CAlert.h"
#include "IHTTPLinkResourceCache.h"
#include "StringUtils.h"
#include "actions/CacheSizeText.h"
#include "actions/SessionObjects.h"
#include "stringnumeric.h"

namespace {

enum class CacheChange { kClear, kTrim };

// The alert's answer is compared with the button's position counted from 1, and "Yes" is passed
// first.
constexpr int16 kYesButton = 1;

// The confirmation text: ^1 the folder's own size as the file library gives
// it, ^2 the size text of what the cache holds.
PMString ConfirmationMessage(const char* key, IHTTPLinkResourceCache& cache) {
  PMString message(key);
  // Translated first, because the ^1 and ^2 to be replaced are in the translated text, not in the
  // key.
  message.Translate();
  uint64 folderSize = 0;
  const uint64 total = cache.GetSize(folderSize);
  PMString folderText(stringnumeric::ToString(folderSize));
  // Finished text is marked so that it is not looked up as a string key.
  folderText.SetTranslatable(kFalse);
  StringUtils::ReplaceStringParameters(&message, folderText, CacheSizeText(total));
  message.SetTranslatable(kFalse);
  return message;
}

void ConfirmAndChange(const char* key, int16 icon, CacheChange change) {
  InterfacePtr<IHTTPLinkResourceCache> cache = QuerySessionInterface<IHTTPLinkResourceCache>();
  if (!cache) return;
  const PMString message = ConfirmationMessage(key, *cache);
  const int16 answer = CAlert::ModalAlert(message, PMString("Yes"), PMString("No"), PMString(), 1, icon);
  if (answer != kYesButton) return;
  if (change == CacheChange::kClear)
    cache->Clear();
  else
    cache->TrimIfOverLimit();
}

}  // namespace

namespace CacheActions {

bool CanClear() {
  InterfacePtr<IHTTPLinkResourceCache> cache = QuerySessionInterface<IHTTPLinkResourceCache>();
  return cache && cache->HasContents();
}

bool CanTrim() {
  InterfacePtr<IHTTPLinkResourceCache> cache = QuerySessionInterface<IHTTPLinkResourceCache>();
  return cache && cache->IsOverLimit();
}

void ConfirmAndClear() { ConfirmAndChange("kClearCacheMsg", 4, CacheChange::kClear); }

void ConfirmAndTrim() { ConfirmAndChange("kTrimCacheMsg", 1, CacheChange::kTrim); }

}  // namespace CacheActions
