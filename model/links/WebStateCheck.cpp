#include "links/WebStateCheck.h"

#include <optional>
#include <set>
#include <string>

#include "URI.h"
#include "transfer/CurlHandle.h"
#include "transfer/CurlShare.h"
#include "links/RedirectTarget.h"
#include "links/StateCheckRequest.h"
#include "transfer/StateRequests.h"
#include "links/StateStamps.h"
#include "links/StateValues.h"
#include "links/WebHeaderReader.h"

namespace {

// How a walk along the redirects ended.
struct WebWalk {
  TransferResult result;                      // of the last request
  std::string headers;                        // of the last request
  std::optional<std::string> permanentTarget; // where the last 301 or 308 pointed
  bool endedOnRedirect = false;
};

bool IsFollowedRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool IsPermanentRedirect(long status) { return status == 301 || status == 308; }

WebWalk WalkRedirects(CURL* handle, const HTTPLinkResourceStatePacket& packet) {
  // Taken once for the walk, so all its requests share one bound.
  const StateDeadline deadline = CheckDeadline(packet.stateTimeout);
  WebWalk walk;
  std::string url = packet.resourceURIText;
  std::set<std::string> visited{url};
  for (std::size_t step = 1;; ++step) {
    walk.headers.clear();
    walk.result = PerformHeaderStateRequest(handle, MakeStateRequest(packet, url, deadline), walk.headers);
    if (!walk.result.Succeeded() || !IsFollowedRedirect(walk.result.httpStatus)) return walk;
    // Holds until the next URL is ready to be asked; a return before that reports a walk stuck on
    // a redirect.
    walk.endedOnRedirect = true;
    const std::optional<std::string> location = WebHeaderReader::FindLocation(walk.headers);
    if (!location) return walk;
    std::optional<std::string> target = ResolveRedirectTarget(url, *location);
    if (!target) return walk;
    // A later temporary redirect leaves this alone: 301 to B, then 302 to C answering 200, makes B
    // the new URI.
    if (IsPermanentRedirect(walk.result.httpStatus)) walk.permanentTarget = target;
    // The first URL is in `visited` too, so A to B to A stops after two requests.
    if (step >= kWebCheckSteps || !visited.insert(*target).second) return walk;
    url = std::move(*target);
    walk.endedOnRedirect = false;
  }
}

void ApplyWebHeaders(HTTPLinkResourceStatePacket& packet, const std::string& headers) {
  const WebHeaderReader::WebHeaders found = WebHeaderReader::ReadWebHeaders(headers);
  if (!found.Found()) return;
  // An absent header keeps the packet's value: a lone Content-Length gives a stamp of the old time
  // and the new size.
  const IDTime time = found.modificationTime.value_or(packet.GetModificationTime());
  const uint64 size = found.size.value_or(packet.GetSize());
  packet.SetStamp(StateStamps::WebStamp(time, size));
  packet.SetModificationTime(time);
  packet.SetSize(size);
}

}  // namespace

void CheckWebState(HTTPLinkResourceStatePacket& packet, CurlShare& connections) {
  if (packet.resourceURIText.empty()) return;
  const SharedCurlHandle handle(connections);
  if (!handle) return;
  const WebWalk walk = WalkRedirects(handle.get(), packet);
  StateValues::SetAccessMarks(packet, walk.result);
  if (walk.endedOnRedirect) {
    packet.SetState(ILinkResource::kMissing);
    return;
  }
  packet.SetState(StateValues::WebState(walk.result));
  if (!walk.result.Succeeded()) return;
  // The link moves only to a place that answered: a permanent redirect to a
  // target that fails keeps the address the user gave.
  if (walk.permanentTarget) {
    URI moved;
    moved.SetURI(*walk.permanentTarget);
    packet.SetResourceURI(moved);
  }
  ApplyWebHeaders(packet, walk.headers);
}
