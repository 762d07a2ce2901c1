/*
 * Default answers for a Links-panel column: no tool tip, a refresh when a link or link resource
 * interface changes, and an order taken from the text of GetInfoText.
 */
#include "CLinkInfoProvider.h"

PMString CLinkInfoProvider::GetToolTip(const UIDRef&, const UIDRef&) {
  PMString none;
  none.SetTranslatable(kFalse);
  return none;
}

bool16 CLinkInfoProvider::ShouldCauseRefreshOfInfo(PMIID changed) {
  return changed == IID_ILINK || changed == IID_ILINKRESOURCE ? kTrue : kFalse;
}

int32 CLinkInfoProvider::CompareInfo(const UIDRef& firstLink, const UIDRef& firstResource, const UIDRef& secondLink,
                                     const UIDRef& secondResource) {
  PMString first = GetInfoText(firstLink, firstResource);
  PMString second = GetInfoText(secondLink, secondResource);
  first.Translate();
  second.Translate();
  // Compares bytes, so "10 KB" would sort before "9 KB"; a numeric column needs its own
  // CompareInfo.
  const int comparison = first.GetUTF8String().compare(second.GetUTF8String());
  return comparison < 0 ? -1 : (comparison > 0 ? 1 : 0);
}
