// A link resource: what one or more links of a document point to, addressed
// by a URI. The host stores it with the document.
#pragma once

#include "HostIDs.h"
#include "IDTime.h"
#include "IPMUnknown.h"
#include "URI.h"
#include "WideString.h"

// Setters mark the object as about to change (undoable) only when the value
// differs. Main thread only; state checks work on copies.
class VCHOST_API ILinkResource : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKRESOURCE;

  // The host's resource states.
  enum ResourceState : int32 {
    kAvailable = 0,    // there and current
    kMissing = 1,      // gone, or could not be reached
    kOutOfDate = 2,    // there, but changed since it was placed
    kServerError = 3,  // the server failed to answer
    kInaccessible = 4, // the server refused access
  };

  virtual URI GetURI() const = 0;
  virtual void SetURI(const URI& uri) = 0;
  // The text the host compares to decide whether the resource changed.
  virtual WideString GetStamp() const = 0;
  virtual void SetStamp(const WideString& stamp) = 0;
  virtual ResourceState GetState() const = 0;
  virtual void SetState(ResourceState state) = 0;
  // The secondary state: the state of the content the resource's links show
  // while the host brings them up to date, apart from the state of the
  // resource at its source. kOutOfDate while a link update of the resource is
  // under way (the links still show the earlier content), kAvailable
  // otherwise. It describes work in progress, so it is not saved with the
  // document and not part of undo.
  virtual ResourceState GetSecondaryState() const = 0;
  virtual void SetSecondaryState(ResourceState state) = 0;
  virtual IDTime GetModificationTime() const = 0;
  virtual void SetModificationTime(const IDTime& time) = 0;
  virtual uint64 GetSize() const = 0;
  virtual void SetSize(uint64 size) = 0;
  // The last segment of the URI's path; `forUI` percent-decodes it.
  virtual WideString GetShortName(bool16 forUI) const = 0;
  // The URI's text form; `forUI` percent-decodes it.
  virtual WideString GetLongName(bool16 forUI) const = 0;
  // The format of the content the host imported from the resource
  // ("InDesignSnippetFile", "InCopyMarkup", "PNG", ...): the resource
  // handler's name for it, else the host's from the content's file type.
  // Empty until something was imported (and for resources saved before the
  // format was kept).
  virtual WideString GetFormatName() const = 0;
  virtual void SetFormatName(const WideString& format) = 0;
};
