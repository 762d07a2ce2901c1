// What vchost update and vchost watch compare of a document's web links
// (links whose resource is an http or https URI): each link's resource state,
// its status and the resource's stamp, and the requests for queued state
// checks through each resource's state updater. Main thread.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AsyncWorkJob.h"
#include "PMTypes.h"

class IDataBase;

namespace vchost_app {

struct WebLinkState {
  UID link = kInvalidUID;
  UID resource = kInvalidUID;
  std::string name;  // the link's name as the Links panel shows it
  std::string uri;
  std::string stamp;    // the resource's stamp
  int32 state = 0;      // ILinkResource::ResourceState
  int32 status = 0;     // ILinkUtils::LinkStatus

  // True when what a user sees of the link differs: state, status, stamp or URI.
  bool DiffersFrom(const WebLinkState& other) const;
};

struct WebLinks {
  std::vector<UID> resources;       // the document's http and https resources, by UID
  std::vector<WebLinkState> links;  // their links, in the order the links were made
};

// The document's web links now.
WebLinks ReadWebLinks(IDataBase* document);
// `known` read again: the same links, with their state, status, stamp and URI
// of now (a link deleted since keeps its earlier values).
void RereadWebLinks(IDataBase* document, std::vector<WebLinkState>& known);

// {"state": 0, "state_name": "available", "status": "normal", "stamp": "..."}.
nlohmann::json WebLinkStateJSON(const WebLinkState& link);
// "available, normal".
std::string WebLinkStateText(const WebLinkState& link);

// Asks each of `resources` for a queued state check through its state
// updater. A resource whose updater accepted the request without queueing a
// check (it was checked within the status interval, or a check is queued
// already) is in none of the lists; the resource's information
// (ILinkResourceInfo) tells by its last check time.
struct CheckRequests {
  std::vector<UID> queued;
  std::vector<UID> refused;         // the updater refused the request
  std::vector<UID> withoutUpdater;  // no state updater serves the resource
};
CheckRequests RequestQueuedChecks(IDataBase* document, const std::vector<UID>& resources);

// The document's jobs of the host's work manager not yet finished.
AsyncWorkJobList UnfinishedJobsOf(IDataBase* document);
// Cancels those of the document's jobs that no worker has taken yet; jobs
// being processed finish, and their results and those already processed
// are applied as the main loop runs on.
void CancelQueuedJobsOf(IDataBase* document);

}  // namespace vchost_app
