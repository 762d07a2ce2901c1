// What the user is working on when an action is chosen: the front document
// and, in it, the links selected in the Links panel and the one link the
// context menu was opened on.
#pragma once

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "UIDList.h"

class IDocument;

// On the session boss; the host sets it (vchost from its command line, the
// Links panel from its selection). Main thread only.
class VCHOST_API IActiveContext : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IACTIVECONTEXT;

  // The front document's IDocument, not counted (the host keeps it while the
  // document is open); null when no document is open in front, or the one
  // that was has been closed since.
  virtual IDocument* GetContextDocument() const = 0;
  // The links selected in the front document, in selection order, as links
  // of its database (empty without a front document).
  virtual UIDList GetSelectedLinks() const = 0;
  // The link the context menu was opened on; kInvalidUIDRef when the action
  // does not come from a row of the Links panel.
  virtual UIDRef GetContextLink() const = 0;
};
