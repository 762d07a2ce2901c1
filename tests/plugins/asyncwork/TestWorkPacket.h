// The packet of the asynchronous-work tests: the work to do on the worker,
// given by the test, and a hook that sees the packet destroyed.
#pragma once

#include <functional>

#include "AsyncWorkPacket.h"

class TestWorkPacket : public AsyncWorkPacket {
 public:
  TestWorkPacket(std::function<void(TestWorkPacket&)> work, std::function<void()> destroyed)
      : work_(std::move(work)), destroyed_(std::move(destroyed)) {}
  ~TestWorkPacket() override {
    if (destroyed_) destroyed_();
  }

  // What the processor does; may throw, as a faulty processor would.
  void Run() {
    if (work_) work_(*this);
  }

 private:
  std::function<void(TestWorkPacket&)> work_;
  std::function<void()> destroyed_;
};
