#include "MainLoop.h"

#include "CommandProcessor.h"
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
    --pendingWork_;
  }
  changed_.notify_all();
}

bool MainLoop::TakeTask(std::function<void()>& task) {
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return false;
  task = std::move(tasks_.front());
  tasks_.pop_front();
  return true;
}

void MainLoop::RunUntilIdle(CommandProcessor& commands) {
  VC_ASSERT_MAIN_THREAD();
  for (;;) {
    if (commands.HasScheduled()) {
      InterfacePtr<ICommand> command = commands.TakeNextScheduled();
      // A scheduled command has no caller to see its error, so it must not
      // block the commands after it.
      if (commands.Process(command.get()) != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
      continue;
    }
    std::function<void()> task;
    if (TakeTask(task)) {
      task();
      continue;
    }
    std::unique_lock lock(mutex_);
    if (tasks_.empty() && pendingWork_ == 0) return;
    changed_.wait(lock, [this] { return !tasks_.empty() || pendingWork_ == 0; });
  }
}

}  // namespace host
