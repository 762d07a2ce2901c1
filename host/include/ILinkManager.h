// The links of one document and their resources, on the document's root object.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "LinkResourceQuery.h"
#include "UIDList.h"
#include "UIDRef.h"
#include "URI.h"

class ILink;
class ILinkResource;
class ILinkResourceHandler;
class ILinkResourceStateUpdater;

// Main thread only. Resources and links created or deleted inside a command
// are part of its undo step (undo removes them or brings them back with their
// UIDs and data). Each resource gets, from the ILinkResourceFactory of its
// URI's scheme, a handler (initialised with the resource and its URI before it
// is handed out) and, when the factory makes one, a state updater; both live
// in memory while the document is open and are made again for a reopened
// document on first use.
class VCHOST_API ILinkManager : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKMANAGER;

  // A new resource for `uri` (an existing one with the same URI is reused);
  // kInvalidUID when it cannot be created. A URI whose scheme no factory
  // serves still gets a resource, without handler or state updater.
  virtual UID CreateResource(const URI& uri) = 0;
  // A new link to `resource`, holding the resource's current stamp;
  // kInvalidUID when the resource is unknown.
  virtual UID CreateLink(UID resource) = 0;
  // A new link to `resource` nested in the content of `parentLink` (a placed
  // file that links files of its own); kInvalidUID when either is unknown.
  virtual UID CreateNestedLink(UID parentLink, UID resource) = 0;
  // Deletes a link and the links nested in it; a resource no link uses any
  // more is deleted with it.
  virtual ErrorCode DeleteLink(UID link) = 0;
  // Deletes `resource` when no link uses it (kSuccess); kFailure when it is
  // not a resource of this document or still in use.
  virtual ErrorCode DeleteResourceIfUnused(UID resource) = 0;

  virtual bool16 IsResource(UID uid) const = 0;
  // The resource `uid` of this document (counted), or null when `uid` is not
  // one of its resources. The caller releases it.
  virtual ILinkResource* QueryResourceByUID(UID uid) const = 0;
  // The link `uid` of this document (counted), or null when `uid` is not one
  // of its links. The caller releases it.
  virtual ILink* QueryLinkByUID(UID uid) const = 0;
  // The links nested directly in `link`, in creation order (appended).
  virtual void GetNestedLinks(UID link, UIDList& nested) const = 0;
  // The link `link` is nested in; kInvalidUID for a link placed in the document itself.
  virtual UID GetParentLink(UID link) const = 0;
  virtual UID GetResourceOfLink(UID link) const = 0;
  // Every link of the document, nested ones included, in creation order (appended).
  virtual void GetLinks(UIDList& links) const = 0;
  // Every link to `resource`, nested ones included, in creation order (appended).
  virtual void GetLinksOfResource(UID resource, UIDList& links) const = 0;
  // The resources matching `query`, in creation order, into `resources` (appended).
  virtual void QueryResources(const LinkResourceQuery& query, UIDList& resources) const = 0;
  // The resource's handler, counted, initialised for the resource; null when
  // `resource` is not a resource of this document or no factory serves its
  // scheme (or the factory made none). Initialised once per resource and
  // open document (again after SetURI through RelinkLink of the utilities).
  virtual ILinkResourceHandler* QueryResourceHandler(UID resource) = 0;
  // The resource's state updater, counted; null when there is none.
  virtual ILinkResourceStateUpdater* QueryResourceStateUpdater(UID resource) = 0;
  // Drops the in-memory handler and updater of `resource` (after its URI
  // changed, or before it is deleted); the next query makes new ones.
  virtual void ForgetResourceProviders(UID resource) = 0;

  virtual int32 GetLinkCount() const = 0;
  virtual int32 GetResourceCount() const = 0;
};
