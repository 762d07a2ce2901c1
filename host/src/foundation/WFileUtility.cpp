/*
 * Finds a file's parent folder, leaving the output untouched on failure.
 */
#include "WFileUtility.h"

bool WFileUtility::GetDirectory(const IDFile& file, IDFile& folder) {
  if (!file.HasPath()) return false;
  IDFile parent = file.GetParent();
  if (!parent.HasPath()) return false;
  folder = parent;
  return true;
}
