#include "transfer/CurlShare.h"

#include <initializer_list>
#include <memory>

#include "IDThreading.h"

namespace {

// Main thread only, as every use below checks.
std::unique_ptr<CurlShare>& TheMainThreadShare() {
  static std::unique_ptr<CurlShare> share;
  return share;
}

// The innermost ThreadShare of this thread.
CurlShare*& CurrentThreadShare() {
  thread_local CurlShare* share = nullptr;
  return share;
}

// Transfers of one share come one at a time; a few handles cover one
// started inside another without keeping many idle.
constexpr std::size_t kKeptHandleLimit = 4;

}  // namespace

CurlShare::CurlShare() {
  CURLSH* share = curl_share_init();
  if (share == nullptr) return;
  bool good = curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &CurlShare::Lock) == CURLSHE_OK &&
              curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &CurlShare::Unlock) == CURLSHE_OK &&
              curl_share_setopt(share, CURLSHOPT_USERDATA, this) == CURLSHE_OK;
  for (curl_lock_data data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION}) {
    good = good && curl_share_setopt(share, CURLSHOPT_SHARE, data) == CURLSHE_OK;
  }
  if (!good) {
    curl_share_cleanup(share);
    return;
  }
  share_ = share;
}

CurlShare::~CurlShare() {
  // The handles first: no handle may outlive the share it uses.
  kept_.clear();
  // Closes the cached connections.
  if (share_ != nullptr) curl_share_cleanup(share_);
}

CurlHandle CurlShare::MakeHandle() const {
  CurlHandle handle = MakeCurlHandle();
  if (handle) Attach(handle.get());
  return handle;
}

bool CurlShare::Attach(CURL* handle) const {
  if (share_ == nullptr || handle == nullptr) return false;
  return curl_easy_setopt(handle, CURLOPT_SHARE, share_) == CURLE_OK;
}

std::mutex& CurlShare::LockOf(curl_lock_data data) {
  const auto index = static_cast<std::size_t>(data);
  // libcurl names only the kinds below CURL_LOCK_DATA_LAST; anything else
  // shares the lock of kind 0 rather than reaching outside the array.
  return locks_[index < locks_.size() ? index : 0];
}

void CurlShare::Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
  static_cast<CurlShare*>(self)->LockOf(data).lock();
}

void CurlShare::Unlock(CURL*, curl_lock_data data, void* self) { static_cast<CurlShare*>(self)->LockOf(data).unlock(); }

CurlShare* CurlShare::MainThreadShare() {
  if (!IDThreading::IsMainThread()) return nullptr;
  std::unique_ptr<CurlShare>& share = TheMainThreadShare();
  if (!share) {
    share = std::make_unique<CurlShare>();
    share->keepsHandles_ = true;
  }
  return share.get();
}

void CurlShare::EndMainThreadShare() {
  if (IDThreading::IsMainThread()) TheMainThreadShare().reset();
}

CurlHandle CurlShare::TakeHandle() {
  if (!keepsHandles_) return MakeHandle();
  {
    const std::lock_guard<std::mutex> hold(keptLock_);
    if (!kept_.empty()) {
      CurlHandle handle = std::move(kept_.back());
      kept_.pop_back();
      return handle;
    }
  }
  return MakeHandle();
}

void CurlShare::GiveBack(CurlHandle handle) {
  if (!handle || !keepsHandles_) return;
  // Every option back to its default before the handle can serve again.
  curl_easy_reset(handle.get());
  // This libcurl refuses a new receive buffer size while a transfer's
  // buffer is still allocated (a transfer that ended before its connection
  // keeps it), so the next transfer's options would fail: such a handle is
  // not kept. The probe is undone by a second reset.
  if (curl_easy_setopt(handle.get(), CURLOPT_BUFFERSIZE, static_cast<long>(CURL_MAX_WRITE_SIZE)) != CURLE_OK) return;
  curl_easy_reset(handle.get());
  const std::lock_guard<std::mutex> hold(keptLock_);
  if (kept_.size() < kKeptHandleLimit) kept_.push_back(std::move(handle));
}

ThreadShare::ThreadShare() : previous_(CurrentThreadShare()) {
  share_.keepsHandles_ = true;
  CurrentThreadShare() = &share_;
}

ThreadShare::~ThreadShare() { CurrentThreadShare() = previous_; }

CurlShare* ThreadShare::Current() { return CurrentThreadShare(); }

MainThreadHandle::MainThreadHandle() : share_(CurlShare::MainThreadShare()) {
  if (share_ == nullptr) share_ = ThreadShare::Current();
  handle_ = share_ != nullptr ? share_->TakeHandle() : MakeCurlHandle();
}

MainThreadHandle::~MainThreadHandle() {
  if (share_ != nullptr) share_->GiveBack(std::move(handle_));
}
