// The links of one document and their resources, on the document's root object.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "LinkResourceQuery.h"
#include "UIDList.h"
#include "URI.h"

class ILink;
class ILinkResource;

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
  // A new link to `resource` nested in the content of `parentLink` (a placed
  // file that links files of its own); kInvalidUID when either is unknown.
  virtual UID CreateNestedLink(UID parentLink, UID resource) = 0;
  // Deletes a link and the links nested in it; a resource no link uses any
  // more is deleted with it.
  virtual ErrorCode DeleteLink(UID link) = 0;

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
  virtual int32 GetLinkCount() const = 0;
  virtual int32 GetResourceCount() const = 0;
};
