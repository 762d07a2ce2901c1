// A link: one use of a link resource in a document.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "WideString.h"

// Main thread only.
class VCHOST_API ILink : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINK;

  // Where the link's content is kept: read from its resource, or embedded
  // in the document itself, so that the link has nothing to relink or
  // update from. Other values read from a document are kept as they are.
  enum StoredState : int32 { kContentLinked = 0, kContentEmbedded = 3 };
  virtual StoredState GetStoredState() const = 0;
  virtual void SetStoredState(StoredState state) = 0;
  // The resource (same database) the link uses.
  virtual UID GetResource() const = 0;
  virtual void SetResource(UID resource) = 0;
  // The page item that shows the link's content; kInvalidUID when none.
  virtual UID GetObject() const = 0;
  virtual void SetObject(UID object) = 0;
  // 1 when the link updates itself when its resource changes, 0 when not.
  virtual int32 GetAutoUpdate() const = 0;
  virtual void SetAutoUpdate(int32 value) = 0;
  // The resource's stamp when the link's content was taken from it; the link
  // is out of date when the resource's stamp is no longer equivalent.
  virtual WideString GetResourceStamp() const = 0;
  virtual void SetResourceStamp(const WideString& stamp) = 0;
};
