// The main loop: runs scheduled commands and completions posted by other
// threads, on the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace host {

class CommandProcessor;

// Post, BeginWork and EndWork may be called from any thread; RunUntilIdle
// only on the main thread.
class MainLoop {
 public:
  // Queues `task` to run on the main thread.
  void Post(std::function<void()> task);
  // Work in flight elsewhere keeps RunUntilIdle waiting for its completion.
  void BeginWork();
  void EndWork();
  // Runs until no command is scheduled, no task is queued and no work is in flight.
  void RunUntilIdle(CommandProcessor& commands);
  // The same, but returns once `deadline` has passed even with work pending,
  // after the command or task it was running; true when it stopped because
  // nothing was pending. A loop that keeps the main thread for a while (a
  // watch of a document) runs in slices of this and does its own work in
  // between.
  bool RunUntilIdleOrDeadline(CommandProcessor& commands, std::chrono::steady_clock::time_point deadline);
  // The idle task (main thread only): while one is set, a run with a
  // deadline (RunUntilIdleOrDeadline) calls `task` whenever `every` has
  // passed since its last call, the first time at once, between the
  // commands and tasks it runs; and with nothing pending it waits for its
  // deadline, calling the task when due, instead of returning. RunUntilIdle
  // never calls it, so a run to the end of the pending work ends. Setting
  // one replaces the one before; the task may clear itself.
  void SetIdleTask(std::function<void()> task, std::chrono::steady_clock::duration every);
  void ClearIdleTask();
  // Drops tasks nobody will run any more (at quit, before the plug-ins whose
  // code they hold are unloaded).
  void DropTasks();

 private:
  bool TakeTask(std::function<void()>& task);
  bool Idle();
  void RunIdleTaskIfDue();

  struct IdleTask {
    std::function<void()> run;
    std::chrono::steady_clock::duration every;
    std::chrono::steady_clock::time_point next;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  int pendingWork_ = 0;
  std::optional<IdleTask> idleTask_;  // main thread only
};

}  // namespace host
