// The worker threads of one processor factory, each with its own processor.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "AsyncWorkProcessor.h"
#include "IAsyncWorkProcessorFactory.h"
#include "InterfacePtr.h"
#include "async/JobEntry.h"

namespace host {

// Made, started and stopped on the main thread. The queue is guarded by the
// work manager's mutex (the pool has no lock of its own); each processor is
// used only by its own thread while the pool runs.
class WorkerPool {
 public:
  WorkerPool(ClassID factoryClass, InterfacePtr<IAsyncWorkProcessorFactory> factory,
             std::vector<std::unique_ptr<AsyncWorkProcessor>> processors);
  ~WorkerPool();  // Join() must have run
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  ClassID FactoryClass() const { return factoryClass_; }

  // Starts one thread per processor running `body(processor)`.
  template <class Body>
  void Start(Body body) {
    for (auto& processor : processors_) threads_.emplace_back([body, raw = processor.get()] { body(*raw); });
  }
  // Waits for every thread to end (the caller made their bodies return).
  void Join();
  // Releases the processors and the factory: plug-in code, main thread.
  void Release();

  // Under the manager's mutex.
  std::deque<JobEntryRef>& Queue() { return queue_; }
  // What this pool's threads wait on, with the manager's mutex: a job was
  // queued for them (one is woken per job), or the manager stops (all are).
  std::condition_variable& WorkAvailable() { return workAvailable_; }

 private:
  ClassID factoryClass_;
  InterfacePtr<IAsyncWorkProcessorFactory> factory_;
  std::vector<std::unique_ptr<AsyncWorkProcessor>> processors_;
  std::vector<std::thread> threads_;
  std::deque<JobEntryRef> queue_;
  std::condition_variable workAvailable_;
};

}  // namespace host
