// The page item an import makes for its content: a graphic frame showing a
// new link, or, for plain text, a text frame whose story holds the text (the
// link's object is then the story). Main thread only; inside the importing
// command.
#pragma once

#include "IDataBase.h"
#include "PMRect.h"
#include "layout/ContentImport.h"

namespace host {

class ImportedItem {
 public:
  // The item, on nothing yet, with `bounds`; kInvalidUID (and the global
  // error set) when it cannot be made.
  static UID Make(IDataBase* document, const ImportedContent& content, const PMRect& bounds, UID& link);
  // The side of the square an imported item gets (IPlacedItemPrefs).
  static double ItemSide();
};

}  // namespace host
