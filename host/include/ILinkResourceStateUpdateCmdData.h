// The data of the host's link-resource state-update command
// (kLinkResourceStateUpdateCmdBoss, 35921): which resource, and the one
// change to write into it.
#pragma once

#include "HostIDs.h"
#include "IDTime.h"
#include "ILinkResource.h"
#include "IPMUnknown.h"
#include "UIDRef.h"
#include "URI.h"
#include "WideString.h"

// Main thread only. Each Set...Action replaces the action set before.
class VCHOST_API ILinkResourceStateUpdateCmdData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKRESOURCESTATEUPDATECMDDATA;

  enum Action : int32 {
    kNoAction = 0,              // nothing set: the command fails
    kURIAction = 1,             // the resource moved: the URI only
    kStateAction = 2,           // the state, with the stamp, time and size found with it
    kStampAction = 3,           // the stamp, with the time and size
    kModificationTimeAction = 4,
    kSizeAction = 5,
  };

  // The resource (its database and UID), and whether the command tells the
  // resource's observers (protocol IID_ILINKRESOURCE) what it changed.
  virtual void SetResource(const UIDRef& resource, bool16 notifyObservers) = 0;
  virtual UIDRef GetResource() const = 0;
  virtual bool16 GetNotifyObservers() const = 0;

  virtual void SetURIAction(const URI& uri) = 0;
  virtual void SetStateAction(ILinkResource::ResourceState state, const WideString& stamp, const IDTime& time,
                              uint64 size) = 0;
  virtual void SetStampAction(const WideString& stamp, const IDTime& time, uint64 size) = 0;
  virtual void SetModificationTimeAction(const IDTime& time) = 0;
  virtual void SetSizeAction(uint64 size) = 0;

  virtual Action GetAction() const = 0;
  // The values of the action; those it does not carry keep their defaults.
  virtual URI GetURI() const = 0;
  virtual ILinkResource::ResourceState GetState() const = 0;
  virtual WideString GetStamp() const = 0;
  virtual IDTime GetModificationTime() const = 0;
  virtual uint64 GetSize() const = 0;
};
