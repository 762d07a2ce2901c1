#include "async/AsyncWorkManager.h"

#include <algorithm>
#include <thread>

#include "IAsyncWorkManager.h"
#include "IAsyncWorkProcessorFactory.h"
#include "IDThreading.h"
#include "InterfacePtr.h"
#include "ServiceProviders.h"
#include "session/MainLoop.h"

namespace host {
namespace {

// More threads than this would only compete for the same processors.
constexpr int32 kMaximumWorkers = 64;

// True when `spec` holds each of the three properties a specification may
// hold, so that the jobs it matches are those with exactly its properties.
bool NamesEveryProperty(const AsyncWorkPacketJobSpec& spec) {
  const auto& properties = spec.GetProperties();
  return properties.count(AsyncWorkPacketJobSpec::kDatabaseProp) != 0 &&
         properties.count(AsyncWorkPacketJobSpec::kJobDomainIDProp) != 0 &&
         properties.count(AsyncWorkPacketJobSpec::kUserJobIDProp) != 0 && properties.size() == 3;
}

bool IsBeingProcessed(AsyncWorkJob::State state) {
  return state == AsyncWorkJob::kQueued || state == AsyncWorkJob::kProcessing;
}

int32 MachineProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int32>(std::min<unsigned>(count, kMaximumWorkers));
}

// How many processors the factory wants; 0 when it refuses to run here.
// The factory is plug-in code: nothing it throws may pass.
int32 WorkerCountOf(const IAsyncWorkProcessorFactory& factory) {
  try {
    if (factory.GetProcessingThreads() != IAsyncWorkProcessorFactory::kWorkerThreads) return 0;
    if (!factory.CanProcessConcurrently()) return 1;
    return std::clamp(factory.GetProcessorCount(MachineProcessorCount()), 1, kMaximumWorkers);
  } catch (...) {
    return 0;
  }
}

std::unique_ptr<AsyncWorkProcessor> CreateProcessor(const IAsyncWorkProcessorFactory& factory) {
  try {
    return std::unique_ptr<AsyncWorkProcessor>(factory.CreateProcessor());
  } catch (...) {
    return nullptr;
  }
}

// False when the processor threw.
bool ProcessContained(AsyncWorkProcessor& processor, AsyncWorkPacket& packet) {
  try {
    processor.ProcessPacket(packet);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

AsyncWorkManager::AsyncWorkManager(MainLoop& loop) : loop_(loop) {}

AsyncWorkManager::~AsyncWorkManager() {
  // A session that never posted a job has nothing to stop (and may be
  // destroyed on a thread that is not the main thread any more).
  if (!pools_.empty()) Stop();
}

AsyncWorkJobRef AsyncWorkManager::Post(std::unique_ptr<AsyncWorkPacket> packet, ClassID factoryClass,
                                       const AsyncWorkPacketJobSpec& spec, int32 completionKind,
                                       AsyncWorkCompletion completion) {
  VC_ASSERT_MAIN_THREAD();
  if (!packet || completionKind != IAsyncWorkManager::kCompleteOnMainThread) return nullptr;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return nullptr;
  }
  WorkerPool* pool = PoolFor(factoryClass);
  if (pool == nullptr) return nullptr;
  auto entry = std::make_shared<JobEntry>();
  entry->job = std::make_shared<AsyncWorkJob>(spec);
  entry->packet = std::move(packet);
  entry->completion = std::move(completion);
  entry->pool = pool;
  loop_.BeginWork();
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    if (NamesEveryProperty(spec)) byProperties_.emplace(spec.GetProperties(), entry);
    pool->Queue().push_back(entry);
  }
  // One job, one worker: waking every thread of every pool for each job
  // cost the poster a wake-up per worker, a thousand times for a thousand.
  pool->WorkAvailable().notify_one();
  return entry->job;
}

AsyncWorkJobList AsyncWorkManager::Find(const AsyncWorkPacketJobSpec& spec) const {
  VC_ASSERT_MAIN_THREAD();
  AsyncWorkJobList found;
  std::lock_guard lock(mutex_);
  if (NamesEveryProperty(spec)) {
    const auto [first, last] = byProperties_.equal_range(spec.GetProperties());
    for (auto indexed = first; indexed != last; ++indexed) {
      if (!indexed->second->job->IsFinished()) found.push_back(indexed->second->job);
    }
    return found;
  }
  for (const JobEntryRef& entry : entries_) {
    if (!entry->job->IsFinished() && spec.Matches(entry->job->GetSpec())) found.push_back(entry->job);
  }
  return found;
}

bool AsyncWorkManager::CancelLocked(const JobEntryRef& entry) {
  switch (entry->job->GetState()) {
    case AsyncWorkJob::kQueued: {
      std::deque<JobEntryRef>& queue = entry->pool->Queue();
      queue.erase(std::remove(queue.begin(), queue.end(), entry), queue.end());
      entry->job->SetState(AsyncWorkJob::kCancelled);
      return true;
    }
    case AsyncWorkJob::kProcessing:
      // The worker owns the packet now; it sees the request when it is done.
      entry->cancelRequested = true;
      entry->packet->RequestCancel();
      return false;
    case AsyncWorkJob::kProcessed:
      entry->job->SetState(AsyncWorkJob::kCancelled);
      return true;
    default:
      return false;
  }
}

void AsyncWorkManager::Cancel(const AsyncWorkJobList& jobs) {
  VC_ASSERT_MAIN_THREAD();
  std::vector<JobEntryRef> dropped;
  {
    std::lock_guard lock(mutex_);
    for (const AsyncWorkJobRef& job : jobs) {
      JobEntryRef entry = EntryOf(job.get());
      if (entry && CancelLocked(entry)) dropped.push_back(entry);
    }
  }
  for (const JobEntryRef& entry : dropped) Settle(entry);
}

void AsyncWorkManager::Wait(const AsyncWorkJobList& jobs, bool runCompletions) {
  VC_ASSERT_MAIN_THREAD();
  {
    std::unique_lock lock(mutex_);
    jobsChanged_.wait(lock, [&jobs] {
      return std::none_of(jobs.begin(), jobs.end(),
                          [](const AsyncWorkJobRef& job) { return job && IsBeingProcessed(job->GetState()); });
    });
  }
  if (!runCompletions) return;
  for (const AsyncWorkJobRef& job : jobs) {
    JobEntryRef entry;
    {
      std::lock_guard lock(mutex_);
      entry = EntryOf(job.get());
    }
    if (entry) Settle(entry);
  }
}

void AsyncWorkManager::CancelJobsOf(IDataBase* database) {
  AsyncWorkPacketJobSpec ofDatabase;
  ofDatabase.SetProperty(AsyncWorkPacketJobSpec::kDatabaseProp, database);
  const AsyncWorkJobList jobs = Find(ofDatabase);
  if (jobs.empty()) return;
  Cancel(jobs);
  // Jobs that were being processed are dropped here, on the main thread,
  // before the database goes.
  Wait(jobs, true);
}

void AsyncWorkManager::Stop() {
  VC_ASSERT_MAIN_THREAD();
  std::vector<JobEntryRef> left;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && pools_.empty()) return;
    stopping_ = true;
    left = entries_;
    for (const JobEntryRef& entry : left) CancelLocked(entry);
  }
  for (auto& pool : pools_) pool->WorkAvailable().notify_all();
  for (auto& pool : pools_) pool->Join();
  for (const JobEntryRef& entry : left) Settle(entry);
  for (auto& pool : pools_) pool->Release();
  pools_.clear();
}

WorkerPool* AsyncWorkManager::PoolFor(ClassID factoryClass) {
  for (const auto& pool : pools_) {
    if (pool->FactoryClass() == factoryClass) return pool.get();
  }
  std::unique_ptr<WorkerPool> pool = MakePool(factoryClass);
  if (!pool) return nullptr;
  WorkerPool* made = pool.get();
  pools_.push_back(std::move(pool));
  made->Start([this, made](AsyncWorkProcessor& processor) { WorkerLoop(*made, processor); });
  return made;
}

std::unique_ptr<WorkerPool> AsyncWorkManager::MakePool(ClassID factoryClass) {
  InterfacePtr<IK2ServiceProvider> provider(
      ServiceProviders::QueryServiceProvider(kAsyncWorkProcessorFactoryService, factoryClass));
  InterfacePtr<IAsyncWorkProcessorFactory> factory(provider.get(), UseDefaultIID());
  if (!factory) return nullptr;
  const int32 count = WorkerCountOf(*factory);
  if (count == 0) return nullptr;
  std::vector<std::unique_ptr<AsyncWorkProcessor>> processors;
  for (int32 index = 0; index < count; ++index) {
    std::unique_ptr<AsyncWorkProcessor> processor = CreateProcessor(*factory);
    if (!processor) return nullptr;
    processors.push_back(std::move(processor));
  }
  return std::make_unique<WorkerPool>(factoryClass, std::move(factory), std::move(processors));
}

void AsyncWorkManager::WorkerLoop(WorkerPool& pool, AsyncWorkProcessor& processor) {
  std::unique_lock lock(mutex_);
  for (;;) {
    pool.WorkAvailable().wait(lock, [this, &pool] { return stopping_ || !pool.Queue().empty(); });
    // Stop cancels the queued jobs before it wakes the workers, so an empty
    // queue here means the pool is done.
    if (pool.Queue().empty()) return;
    JobEntryRef entry = pool.Queue().front();
    pool.Queue().pop_front();
    entry->job->SetState(AsyncWorkJob::kProcessing);
    AsyncWorkPacket& packet = *entry->packet;
    lock.unlock();
    const bool processed = ProcessContained(processor, packet);
    lock.lock();
    if (!processed) entry->job->SetProcessingFailed();
    entry->job->SetState(entry->cancelRequested ? AsyncWorkJob::kCancelled : AsyncWorkJob::kProcessed);
    jobsChanged_.notify_all();
    loop_.Post([this, entry] { Settle(entry); });
  }
}

void AsyncWorkManager::Settle(const JobEntryRef& entry) {
  VC_ASSERT_MAIN_THREAD();
  std::unique_ptr<AsyncWorkPacket> packet;
  AsyncWorkCompletion completion;
  bool complete = false;
  {
    std::lock_guard lock(mutex_);
    if (entry->settled || IsBeingProcessed(entry->job->GetState())) return;
    entry->settled = true;
    complete = entry->job->GetState() == AsyncWorkJob::kProcessed;
    packet = std::move(entry->packet);
    completion = std::move(entry->completion);
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
    if (NamesEveryProperty(entry->job->GetSpec())) {
      const auto [first, last] = byProperties_.equal_range(entry->job->GetSpec().GetProperties());
      for (auto indexed = first; indexed != last; ++indexed) {
        if (indexed->second == entry) {
          byProperties_.erase(indexed);
          break;
        }
      }
    }
  }
  if (complete && completion) {
    try {
      completion(*packet, *entry->job);
    } catch (...) {
      // A completion that throws is contained; the job is over all the same.
    }
  }
  if (complete) entry->job->SetState(AsyncWorkJob::kCompleted);
  packet.reset();
  completion = nullptr;
  loop_.EndWork();
  std::lock_guard lock(mutex_);
  jobsChanged_.notify_all();
}

JobEntryRef AsyncWorkManager::EntryOf(const AsyncWorkJob* job) const {
  for (const JobEntryRef& entry : entries_) {
    if (entry->job.get() == job) return entry;
  }
  return nullptr;
}

}  // namespace host
