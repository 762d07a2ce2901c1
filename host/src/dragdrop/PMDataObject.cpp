/*
 * Holds one dragged item as a list of flavors, each with its bytes in a stream. The order of the
 * list is the order of preference. Marks for convertible flavors are kept apart from the data, so
 * a flavor can be marked without being present, and the iterator checks both.
 */
#include "PMDataObject.h"

#include "IDThreading.h"
#include "InterfacePtr.h"
#include "databases/MemoryStream.h"

struct PMDataObject::Entry {
  PMFlavor flavor = kNoFlavor;
  int32 size = 0;
  // One stream per flavor for the item's life, as a pasteboard keeps one.
  InterfacePtr<IPMStream> stream;
};

PMDataObject::PMDataObject() = default;
PMDataObject::~PMDataObject() = default;

void PMDataObject::AddFlavor(PMFlavor flavor, std::string bytes) {
  VC_ASSERT_MAIN_THREAD();
  auto entry = std::make_unique<Entry>();
  entry->flavor = flavor;
  entry->size = static_cast<int32>(bytes.size());
  // A new MemoryStream starts with a count of one, which reset takes over without adding another.
  entry->stream.reset(host::MemoryStream::NewReader(std::move(bytes)));
  for (std::unique_ptr<Entry>& existing : entries_) {
    if (existing->flavor == flavor) {
      // A flavor added again gets the new data but keeps its old place, and so its priority.
      existing = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

bool16 PMDataObject::FlavorExists(PMFlavor flavor) const { return FlavorExistsWithPriority(flavor).CanDo(); }

DragDrop::DataExchangeResponse PMDataObject::FlavorExistsWithPriority(PMFlavor flavor) const {
  const int32 count = static_cast<int32>(entries_.size());
  for (int32 index = 0; index < count; ++index) {
    if (entries_[static_cast<std::size_t>(index)]->flavor == flavor) {
      // With 3 flavors the first has priority 3 and the last 1, so a flavor that is present never
      // has priority 0.
      return DragDrop::DataExchangeResponse{kTrue, flavor, 0, count - index};
    }
  }
  return {};
}

std::vector<PMFlavor> PMDataObject::GetFlavors() const {
  std::vector<PMFlavor> flavors;
  for (const std::unique_ptr<Entry>& entry : entries_) flavors.push_back(entry->flavor);
  return flavors;
}

void PMDataObject::SetConvertible(PMFlavor flavor) {
  if (!IsConvertible(flavor)) convertible_.push_back(flavor);
}

bool16 PMDataObject::IsConvertible(PMFlavor flavor) const {
  for (PMFlavor marked : convertible_) {
    if (marked == flavor) return kTrue;
  }
  return kFalse;
}

int32 PMDataObject::GetSizeOfFlavorData(PMFlavor flavor) const {
  for (const std::unique_ptr<Entry>& entry : entries_) {
    if (entry->flavor == flavor) return entry->size;
  }
  return 0;
}

// The caller gets a reference to release, but the stream is shared: its position stays where the
// last reader left it, so readers should rewind when done.
IPMStream* PMDataObject::QueryStreamForFlavor(PMFlavor flavor) const {
  for (const std::unique_ptr<Entry>& entry : entries_) {
    if (entry->flavor != flavor) continue;
    entry->stream->AddRef();
    return entry->stream.get();
  }
  return nullptr;
}
