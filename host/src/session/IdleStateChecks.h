// What an idle host does while a document is watched: about once a second
// it asks every watched link resource for a queued state check.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "PMTypes.h"

class IDataBase;

namespace host {

class MainLoop;

// The main loop's idle task for one document at a time. Main thread only.
class IdleStateChecks {
 public:
  // How often an idle host asks its link resources for checks.
  static constexpr std::chrono::seconds kAskEvery{1};

  explicit IdleStateChecks(MainLoop& loop) : loop_(loop) {}

  // Switches the checks on for `resources` of `document` (the loop's idle
  // task from now on, replacing checks switched on before). Each round asks
  // each resource's state updater for a queued check (the updater decides
  // by its status interval which checks really run); `round`, when given,
  // is called before (false) and after (true) each round.
  void Start(IDataBase* document, std::vector<UID> resources, std::function<void(bool asked)> round);
  // Switches them off; nothing is asked any more.
  void Stop();
  // Off when they are on for `document` (it is closing).
  void StopFor(IDataBase* document);

  // One round: asks each of `resources` of `document` once.
  static void AskOnce(IDataBase* document, const std::vector<UID>& resources);

 private:
  MainLoop& loop_;
  IDataBase* document_ = nullptr;  // not owned: checks stop before it closes
};

}  // namespace host
