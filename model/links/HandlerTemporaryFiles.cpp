/*
 * Keeps temporary files in a list that only grows until DeleteAll empties it, so an index from
 * Create or FirstNotOpen stays valid until then.
 */
#include "links/HandlerTemporaryFiles.h"

#include "CoreFileUtils.h"
#include "StreamUtil.h"

IDFile HandlerTemporaryFiles::FindByStamp(const WideString& stamp) const {
  // Create adds files with an empty tag, so an empty stamp would otherwise match a file not yet
  // tagged.
  if (stamp.IsEmpty()) return {};
  for (const Entry& entry : entries_) {
    if (entry.stamp == stamp) return entry.file;
  }
  return {};
}

int HandlerTemporaryFiles::FirstNotOpen() const {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    if (!StreamUtil::IsFileStreamOpen(entries_[index].file)) return static_cast<int>(index);
  }
  return -1;
}

int HandlerTemporaryFiles::Create(const std::string& suffix) {
  IDFile file;
  if (CoreFileUtils::CreateUniqueTempFile("VCHTTP", suffix, file) != kSuccess) return -1;
  entries_.push_back(Entry{WideString(), file});
  return static_cast<int>(entries_.size()) - 1;
}

void HandlerTemporaryFiles::DeleteAll() {
  for (const Entry& entry : entries_) entry.file.Delete();
  entries_.clear();
}
