#include "session/MainLoop.h"

#include <algorithm>
#include <deque>

#include "commands/CommandProcessor.h"
#include "ErrorUtils.h"
#include "HostScheduledCommands.h"
#include "IDThreading.h"
#include "PMString.h"

namespace host {

namespace {

constexpr std::size_t kKeptFailures = 100;

// Main thread only, as the loop that fills it.
std::deque<vchost::ScheduledCommandFailure>& Failures() {
  static std::deque<vchost::ScheduledCommandFailure> failures;
  return failures;
}

// Has to run before the global error is reset, since it reads the message from there. The 101st
// failure pushes out the oldest.
void RecordScheduledFailure(ICommand& command, ErrorCode error) {
  vchost::ScheduledCommandFailure failure;
  failure.name = command.GetName().GetUTF8String();
  failure.code = error;
  failure.message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
  Failures().push_back(std::move(failure));
  if (Failures().size() > kKeptFailures) Failures().pop_front();
}

}  // namespace

void MainLoop::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void MainLoop::BeginWork() {
  std::lock_guard lock(mutex_);
  ++pendingWork_;
}

void MainLoop::EndWork() {
  {
    std::lock_guard lock(mutex_);
    // An unmatched EndWork must not leave the loop waiting forever.
    if (pendingWork_ > 0) --pendingWork_;
  }
  changed_.notify_all();
}

void MainLoop::DropTasks() {
  // The tasks are destroyed after the lock is released, so that whatever they hold may call Post
  // while being destroyed without deadlocking.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
  }
}

bool MainLoop::TakeTask(std::function<void()>& task) {
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return false;
  // Moved out of the queue so that the task runs without the lock and may post further tasks.
  task = std::move(tasks_.front());
  tasks_.pop_front();
  return true;
}

void MainLoop::SetIdleTask(std::function<void()> task, std::chrono::steady_clock::duration every) {
  VC_ASSERT_MAIN_THREAD();
  idleTask_ = IdleTask{std::move(task), every, std::chrono::steady_clock::now()};
}

void MainLoop::ClearIdleTask() {
  VC_ASSERT_MAIN_THREAD();
  idleTask_.reset();
}

void MainLoop::RunIdleTaskIfDue() {
  if (!idleTask_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < idleTask_->next) return;
  idleTask_->next = now + idleTask_->every;
  // A copy: the task may clear or replace the idle task while it runs.
  const std::function<void()> run = idleTask_->run;
  try {
    run();
  } catch (...) {
    // An idle task that throws is skipped this time; the loop goes on.
  }
}

void MainLoop::RunUntilIdle(CommandProcessor& commands) {
  RunUntilIdleOrDeadline(commands, std::chrono::steady_clock::time_point::max());
}

bool MainLoop::RunUntilIdleOrDeadline(CommandProcessor& commands, std::chrono::steady_clock::time_point deadline) {
  VC_ASSERT_MAIN_THREAD();
  const bool bounded = deadline != std::chrono::steady_clock::time_point::max();
  for (;;) {
    if (bounded) RunIdleTaskIfDue();
    if (commands.HasScheduled()) {
      InterfacePtr<ICommand> command = commands.TakeNextScheduled();
      // A scheduled command has no caller to see its error, so it must not
      // block the commands after it; what it left is kept for the host.
      if (const ErrorCode error = commands.Process(command.get()); error != kSuccess) {
        RecordScheduledFailure(*command, error);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
      }
    } else if (std::function<void()> task; TakeTask(task)) {
      try {
        task();
      } catch (...) {
        // A completion that throws is dropped; the loop goes on.
      }
    } else {
      std::unique_lock lock(mutex_);
      const bool nothingPending = tasks_.empty() && pendingWork_ == 0;
      const bool idleTaskWaits = bounded && idleTask_.has_value();
      if (nothingPending && !idleTaskWaits) return true;
      // With nothing pending only a new task ends the wait; else a task or
      // the end of the work in flight does.
      const auto ready = [this, nothingPending] { return !tasks_.empty() || (!nothingPending && pendingWork_ == 0); };
      if (!bounded) {
        changed_.wait(lock, ready);
        continue;
      }
      const auto wake = idleTaskWaits ? std::min(deadline, idleTask_->next) : deadline;
      if (!changed_.wait_until(lock, wake, ready) && std::chrono::steady_clock::now() >= deadline)
        return tasks_.empty() && pendingWork_ == 0;
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return !commands.HasScheduled() && Idle();
  }
}

bool MainLoop::Idle() {
  std::lock_guard lock(mutex_);
  return tasks_.empty() && pendingWork_ == 0;
}

}  // namespace host

namespace vchost {

// Empties the list as it hands it over, oldest first, so each failure is reported once.
std::vector<ScheduledCommandFailure> ScheduledCommands::TakeFailures() {
  VC_ASSERT_MAIN_THREAD();
  std::deque<ScheduledCommandFailure>& failures = host::Failures();
  std::vector<ScheduledCommandFailure> taken(failures.begin(), failures.end());
  failures.clear();
  return taken;
}

}  // namespace vchost
