#include "session/MainLoop.h"

#include "commands/CommandProcessor.h"
#include "ErrorUtils.h"
#include "IDThreading.h"

namespace host {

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
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
  }
}

bool MainLoop::TakeTask(std::function<void()>& task) {
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return false;
  task = std::move(tasks_.front());
  tasks_.pop_front();
  return true;
}

void MainLoop::RunUntilIdle(CommandProcessor& commands) {
  RunUntilIdleOrDeadline(commands, std::chrono::steady_clock::time_point::max());
}

bool MainLoop::RunUntilIdleOrDeadline(CommandProcessor& commands, std::chrono::steady_clock::time_point deadline) {
  VC_ASSERT_MAIN_THREAD();
  for (;;) {
    if (commands.HasScheduled()) {
      InterfacePtr<ICommand> command = commands.TakeNextScheduled();
      // A scheduled command has no caller to see its error, so it must not
      // block the commands after it.
      if (commands.Process(command.get()) != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    } else if (std::function<void()> task; TakeTask(task)) {
      try {
        task();
      } catch (...) {
        // A completion that throws is dropped; the loop goes on.
      }
    } else {
      std::unique_lock lock(mutex_);
      if (tasks_.empty() && pendingWork_ == 0) return true;
      const auto ready = [this] { return !tasks_.empty() || pendingWork_ == 0; };
      if (deadline == std::chrono::steady_clock::time_point::max()) {
        changed_.wait(lock, ready);
      } else if (!changed_.wait_until(lock, deadline, ready)) {
        return false;
      }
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
