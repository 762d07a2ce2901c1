/*
 * Ends the threads of a pool, then frees what they worked with.
 */
#include "async/WorkerPool.h"

namespace host {

WorkerPool::WorkerPool(ClassID factoryClass, InterfacePtr<IAsyncWorkProcessorFactory> factory,
                       std::vector<std::unique_ptr<AsyncWorkProcessor>> processors)
    : factoryClass_(factoryClass), factory_(std::move(factory)), processors_(std::move(processors)) {}

WorkerPool::~WorkerPool() {
  Join();
  Release();
}

void WorkerPool::Join() {
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  // Emptying the list makes a second Join, such as the destructor's, do nothing.
  threads_.clear();
}

void WorkerPool::Release() {
  processors_.clear();
  factory_.reset();
}

}  // namespace host
