/*
 * Small helpers that keep the column providers agreed on a row's resource, on literal text and on
 * where blank values sort.
 */
#include "linkspanel/HostColumnRows.h"

#include "ILink.h"
#include "InterfacePtr.h"

namespace host {

UID RowResource(const UIDRef& link, const UIDRef& resource) {
  if (resource.GetUID() != kInvalidUID) return resource.GetUID();
  InterfacePtr<ILink> found(link, UseDefaultIID());
  return found ? found->GetResource() : kInvalidUID;
}

PMString Untranslated(const std::string& text) {
  PMString shown(text);
  shown.SetTranslatable(kFalse);
  return shown;
}

int32 CompareValues(std::optional<int64> first, std::optional<int64> second) {
  // Two absent values tie here, so the dereferences below see only present ones.
  if (first == second) return 0;
  if (!first) return 1;
  if (!second) return -1;
  return *first < *second ? -1 : 1;
}

}  // namespace host
