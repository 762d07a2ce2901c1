// The Links panel's answers to actions: which link resources the user points at.
#pragma once

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "UIDList.h"
#include "UIDRef.h"

class IActiveContext;

// On the utilities boss (UtilsBoss::QueryUtils). Main thread only.
class VCHOST_API ILinksUIUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKSUIUTILS;

  // What GetSelectedLinkResources lists.
  enum SelectionKind : int32 {
    kSelectedResources = 0,  // the resources of the selected links, each once
    kSelectedLinks = 1,      // the selected links themselves
  };

  // The resource of the link the context designates (the row the context
  // menu was opened on); kInvalidUIDRef when there is none or it is no link
  // of the context's document any more.
  virtual UIDRef GetContextLinkResource(IActiveContext* context) const = 0;
  // Replaces `list` with the selection of the session's active context, in
  // selection order, as `kind` says; links that are gone are left out. The
  // list's database is the front document's (null without one).
  virtual void GetSelectedLinkResources(UIDList& list, int32 kind) const = 0;
};
