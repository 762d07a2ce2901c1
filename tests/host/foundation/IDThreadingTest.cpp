// IDThreading: the recorded main thread and its debug assertion.
#include <gtest/gtest.h>

#include <thread>

#include "IDThreading.h"

namespace {

// Checks which thread holds the main-thread role, asking both from the test's own thread and from
// short-lived helper threads. The record is shared by the whole process, so the tests call
// SetMainThread themselves before they count on it.
bool IsMainThreadOnOtherThread() {
  // Starts as true, so a false result can only come from the helper thread, whose write is
  // finished once join returns.
  bool result = true;
  std::thread([&] { result = IDThreading::IsMainThread(); }).join();
  return result;
}

TEST(IDThreading, RecordsTheCallingThread) {
  IDThreading::SetMainThread();
  EXPECT_TRUE(IDThreading::HasMainThread());
  EXPECT_TRUE(IDThreading::IsMainThread());
  EXPECT_TRUE(IDThreading::IsMainThreadDomain());
  EXPECT_FALSE(IsMainThreadOnOtherThread());
  VC_ASSERT_MAIN_THREAD();  // would abort if the recorded thread were another
}

TEST(IDThreading, RoleMovesToTheLastCaller) {
  std::thread([] { IDThreading::SetMainThread(); }).join();
  EXPECT_FALSE(IDThreading::IsMainThread());
  IDThreading::SetMainThread();
  EXPECT_TRUE(IDThreading::IsMainThread());
}

#ifndef NDEBUG
// Runs inside the death test's child process, so the role recorded here never reaches the parent.
void AssertOnAnotherThread() {
  IDThreading::SetMainThread();
  std::thread([] { VC_ASSERT_MAIN_THREAD(); }).join();
}

TEST(IDThreadingDeathTest, AssertionAbortsOffTheMainThread) {
  // The threadsafe style runs the test binary afresh for the child instead of continuing from a
  // bare fork, which suits a statement that starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(AssertOnAnotherThread(), "must run on the main thread");
}
#endif

}  // namespace
