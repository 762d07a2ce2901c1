// The code that serves the content of link resources of some URI schemes:
// naming, typing, comparing and, above all, fetching it.
#pragma once

#include "FileTypeInfo.h"
#include "HostIDs.h"
#include "IDFile.h"
#include "IPMStream.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "UIDRef.h"
#include "URI.h"
#include "WideString.h"

// One handler per link resource, made by the resource's ILinkResourceFactory
// and owned by the document's link manager, which initialises it (Init) before
// any other call. `resource` is the link resource (database and UID), `uri`
// its URI. The host never calls one handler from two threads at once; Init may
// run on a worker thread. No operation throws or shows an alert: failures are
// a null stream, an ErrorCode other than kSuccess, or false.
class VCHOST_API ILinkResourceHandler : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKRESOURCEHANDLER;

  // Prepares the handler for `resource`; true when the handler can serve
  // `uri`. A second Init forgets everything about the earlier resource.
  virtual bool16 Init(const UIDRef& resource, const URI& uri) = 0;
  // True when this handler's schemes include `uri`'s.
  virtual bool16 IsResourceURIValid(const UIDRef& resource, const URI& uri) const = 0;
  // True when the two URIs name the same resource.
  virtual bool16 AreResourceIdsEquivalent(const URI& first, const URI& second) const = 0;
  // What kind of file the content is; an empty info when unknown.
  virtual FileTypeInfo GetResourceDataType(const UIDRef& resource, const URI& uri) = 0;
  // The name shown for the resource; `plain` leaves out decorations such as
  // an extension the name does not carry itself.
  virtual WideString GetShortResourceName(const UIDRef& resource, const URI& uri, bool16 plain) = 0;
  // The full name (usually the URI text); `forUI` asks for a display form.
  virtual WideString GetLongResourceName(const UIDRef& resource, const URI& uri, bool16 forUI) = 0;
  // The name of the resource's format for display; empty when the host's own applies.
  virtual PMString GetResourceFormatName(const UIDRef& resource, const URI& uri) = 0;
  // True when two stamps of this handler's resources describe the same
  // content, so a link whose stamp is equivalent to its resource's is current.
  virtual bool16 AreStampsEquivalent(const WideString& first, const WideString& second) const = 0;

  virtual bool16 CanReadResource(const UIDRef& resource, const URI& uri) const = 0;
  virtual bool16 CanWriteResource(const UIDRef& resource, const URI& uri) const = 0;
  virtual bool16 CanReadWriteResource(const UIDRef& resource, const URI& uri) const = 0;
  // Whether CreateResourceReadStream can serve; `writeAccess` asks for a
  // stream that may also write.
  virtual bool16 CanCreateResourceStream(const UIDRef& resource, const URI& uri, bool16 writeAccess) const = 0;
  // A new reading stream on the content (counted; the caller releases it), or
  // null. May download the content first, on the calling thread.
  virtual IPMStream* CreateResourceReadStream(const UIDRef& resource, const URI& uri) = 0;
  virtual IPMStream* CreateResourceWriteStream(const UIDRef& resource, const URI& uri) = 0;
  virtual IPMStream* CreateResourceReadWriteStream(const UIDRef& resource, const URI& uri) = 0;

  virtual bool16 CanCacheResource(const UIDRef& resource, const URI& uri) const = 0;
  virtual bool16 CanEmbedResource(const UIDRef& resource, const URI& uri) const = 0;
  virtual bool16 CanUnembedResource(const UIDRef& resource, const URI& uri) const = 0;
  virtual bool16 CanCopyToFile(const UIDRef& resource, const URI& uri) const = 0;
  // Writes the content into `target` (replacing it); kSuccess when it is there.
  virtual ErrorCode CopyToFile(const UIDRef& resource, const URI& uri, IDFile& target) = 0;
  virtual bool16 CanEditResource(const UIDRef& resource, const URI& uri) const = 0;
  // Asks whoever edits the original to open it; kSuccess when the request was handed on.
  virtual ErrorCode EditResource(const UIDRef& resource, const URI& uri) = 0;
  virtual bool16 CanRevealResource(const UIDRef& resource, const URI& uri) const = 0;
  virtual ErrorCode RevealResource(const UIDRef& resource, const URI& uri) = 0;
  virtual bool16 CanRevealResourceInBridge(const UIDRef& resource, const URI& uri) const = 0;
  virtual ErrorCode RevealResourceInBridge(const UIDRef& resource, const URI& uri) = 0;
  virtual bool16 CanRevealResourceInMiniBridge(const UIDRef& resource, const URI& uri) const = 0;
  virtual ErrorCode RevealResourceInMiniBridge(const UIDRef& resource, const URI& uri) = 0;
  virtual bool16 CanRevealResourceInLibrary(const UIDRef& resource, const URI& uri) const = 0;
  virtual bool16 CanShareResource(const UIDRef& resource, const URI& uri) const = 0;
  // True when the host must not write the content back.
  virtual bool16 IsResourceReadOnly(const UIDRef& resource, const URI& uri) const = 0;
  virtual ErrorCode ShareResource(const UIDRef& resource, const URI& uri) = 0;
  // Starts fetching the content in the background and tells `callback` when
  // done. The handler takes over the caller's reference to `callback`.
  virtual ErrorCode StartResourceFetch(const UIDRef& resource, const URI& uri, IPMUnknown* callback) = 0;
  virtual bool16 IsResourceFetchRunning(const UIDRef& resource, const URI& uri) const = 0;
  // Percent done of a background fetch.
  virtual int32 GetResourceFetchProgress(const UIDRef& resource, const URI& uri) const = 0;
  virtual bool16 CanEnsureLocalFile(const UIDRef& resource, const URI& uri) const = 0;
  // Makes the content available as a local file and names it in `file`
  // (expected empty on entry); kSuccess when the file is ready. The file
  // belongs to the handler or its cache: the caller reads it and never
  // deletes it.
  virtual ErrorCode EnsureLocalFile(const UIDRef& resource, const URI& uri, IDFile& file) = 0;
  virtual bool16 CanLockResource(const UIDRef& resource, const URI& uri) const = 0;
  virtual ErrorCode LockResource(const UIDRef& resource, const URI& uri) = 0;
};
