/*
 * Keeps the main loop's single idle task pointed at one document's link resources. Start installs
 * a closure that runs AskOnce between two calls of `round`, and Stop removes it.
 */
#include "session/IdleStateChecks.h"

#include <utility>

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResourceStateUpdater.h"
#include "InterfacePtr.h"
#include "UIDRef.h"
#include "session/MainLoop.h"

namespace host {

void IdleStateChecks::Start(IDataBase* document, std::vector<UID> resources, std::function<void(bool asked)> round) {
  document_ = document;
  // The closure holds the bare document pointer, so the task must be cleared before the document
  // is destroyed; Session::CloseDocument does that through StopFor.
  loop_.SetIdleTask(
      [document, resources = std::move(resources), round = std::move(round)] {
        if (round) round(false);
        AskOnce(document, resources);
        if (round) round(true);
      },
      kAskEvery);
}

void IdleStateChecks::Stop() {
  // Without this check, a Stop with no checks on would clear an idle task set by someone else.
  if (document_ == nullptr) return;
  document_ = nullptr;
  loop_.ClearIdleTask();
}

void IdleStateChecks::StopFor(IDataBase* document) {
  if (document != nullptr && document == document_) Stop();
}

void IdleStateChecks::AskOnce(IDataBase* document, const std::vector<UID>& resources) {
  if (document == nullptr) return;
  InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), UseDefaultIID());
  if (!manager) return;
  for (UID resource : resources) {
    InterfacePtr<ILinkResourceStateUpdater> updater(manager->QueryResourceStateUpdater(resource));
    if (updater) updater->UpdateResourceStateAsync(UIDRef(document, resource));
  }
}

}  // namespace host
