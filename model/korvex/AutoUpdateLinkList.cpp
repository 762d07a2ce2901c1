/*
 * Gives each thread its own list, which lasts until the thread ends.
 */
#include "korvex/AutoUpdateLinkList.h"

std::vector<UIDRef>& AutoUpdateLinkList::OfThisThread() {
  thread_local std::vector<UIDRef> links;
  return links;
}
