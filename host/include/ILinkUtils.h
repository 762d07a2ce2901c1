// The host's link utilities (on the utilities boss, UtilsBoss::QueryUtils):
// checking the state of link resources, relinking and updating links, and a
// link's status.
#pragma once

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDList.h"
#include "UIDRef.h"
#include "URI.h"

// Main thread only.
class VCHOST_API ILinkUtils : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILINKUTILS;

  // What a link shows in the Links panel.
  enum LinkStatus : int32 {
    kLinkNormal = 0,        // the resource is there and the link shows its current content
    kLinkMissing = 1,       // the resource is gone or could not be reached
    kLinkOutOfDate = 2,     // the resource changed since the link's content was taken
    kLinkServerError = 3,   // the resource's server failed to answer
    kLinkInaccessible = 4,  // the resource's server refused access
    kLinkUnknown = 5,       // not a link, or a link without a resource
    kLinkNoHandler = 6,     // no link-resource provider serves the resource's URI: its content cannot be read
  };

  // The answer of UpdateLink when the link's content could not be brought up to date.
  static constexpr ErrorCode kLinkNotUpdatedError = 35850;
  // The answer of UpdateLink when the check found the link's resource gone.
  static constexpr ErrorCode kLinkResourceMissingError = 35842;

  // Asks each resource of `resources` (one document) to check its state,
  // through the resource's state updater: a resource whose stamp is empty is
  // checked now, on this thread, through its updater's synchronous check with
  // `notifyObservers` (so its state and stamp are known before its content is
  // fetched); every other one gets a queued check. Resources without an
  // updater are skipped. kSuccess when every request was accepted (a list of
  // only skipped resources included).
  virtual ErrorCode UpdateResourceStates(const UIDList& resources, bool16 notifyObservers) = 0;
  // For a caller that uses the state at once (a link update that follows
  // takes the resource's stamp): checks each resource of `resources` (one
  // document) now, on this thread, whatever its stamp, through its updater's
  // synchronous check (`notifyObservers` as for UpdateResourceStates); the
  // state and stamp are the server's on return. Resources without an updater
  // are skipped. kSuccess when every check was made (a list of only skipped
  // resources included).
  virtual ErrorCode UpdateResourceStatesNow(const UIDList& resources, bool16 notifyObservers) = 0;

  // True when `link` is a link of its database that can be relinked.
  virtual bool16 CanRelinkLink(const UIDRef& link) const = 0;
  // Points `link` at the resource for `uri` (made, or reused when the document
  // has one with that URI) and brings in its content, as one undoable
  // command; the link keeps its UID and its automatic-update value becomes 0.
  // `checkStateFirst` asks for the resource's state to be checked now, before
  // its content is fetched through its handler; once the content is there the
  // link takes the resource's stamp, so it is up to date. Content that cannot
  // be fetched leaves the link at the stamp the resource had before the
  // check. A resource no other link uses any more is deleted. kSuccess, or
  // kFailure (nothing changed): also for a `uri` that is not a valid URI, that
  // no link-resource provider serves, or whose provider's handler finds it
  // invalid. A resource without a stamp is checked once, when its handler
  // is made, not again for `checkStateFirst`.
  virtual ErrorCode RelinkLink(const UIDRef& link, const URI& uri, bool16 checkStateFirst) = 0;
  // Brings `link`'s content up to date with its resource as one undoable
  // command: the resource's content is fetched through its handler, the link
  // takes the resource's stamp and its automatic-update value becomes 0. The
  // link keeps its UID, which is returned in `updatedLink`.
  // `checkStateFirst` asks for the state to be checked first. kSuccess;
  // kLinkNotUpdatedError when the content could not be fetched; kFailure
  // when `link` is not a link.
  virtual ErrorCode UpdateLink(const UIDRef& link, bool16 checkStateFirst, UIDRef& updatedLink) = 0;

  // The status from the link's resource's state and, for an available
  // resource, from whether the link's stamp is equivalent to the resource's
  // (as the resource's handler judges); kLinkNoHandler for a resource that
  // has no handler, whatever its state.
  virtual LinkStatus GetLinkStatus(const UIDRef& link) const = 0;
};
