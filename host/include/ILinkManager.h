// The links of one document and their resources, on the document's root object.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "LinkResourceQuery.h"
#include "UIDList.h"
#include "URI.h"

// Main thread only. Resources and links created or deleted inside a command
// are part of its undo step (undo removes them or brings them back with their
// UIDs and data).
class VCHOST_API ILinkManager : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKMANAGER;

  // A new resource for `uri` (an existing one with the same URI is reused);
  // kInvalidUID when it cannot be created.
  virtual UID CreateResource(const URI& uri) = 0;
  // A new link to `resource`; kInvalidUID when the resource is unknown.
  virtual UID CreateLink(UID resource) = 0;
  // Deletes a link; a resource no link uses any more is deleted with it.
  virtual ErrorCode DeleteLink(UID link) = 0;

  virtual bool16 IsResource(UID uid) const = 0;
  virtual UID GetResourceOfLink(UID link) const = 0;
  virtual void GetLinksOfResource(UID resource, UIDList& links) const = 0;
  // The resources matching `query`, in creation order, into `resources` (appended).
  virtual void QueryResources(const LinkResourceQuery& query, UIDList& resources) const = 0;
  virtual int32 GetLinkCount() const = 0;
  virtual int32 GetResourceCount() const = 0;
};
