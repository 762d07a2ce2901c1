// A libcurl share object for the handles of link state checks: the
// connection cache, the DNS cache and TLS sessions, so that one check after
// another reuses the open connection to a server instead of opening a new
// one (and a new TLS handshake) per check.
#pragma once

#include <curl/curl.h>

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "transfer/CurlHandle.h"

// Thread rule: this libcurl does not support one connection cache used by
// transfers running at the same time on several threads (an idle connection
// may be handed to two of them), so a share serves one thread at a time:
// each worker's processor owns one. It may pass from one thread to another
// (a processor used by a worker and later by the main thread): every access
// libcurl makes to the shared data takes the lock of that data, one mutex
// per kind, which also orders the accesses of the threads one after another.
// Handles made with MakeHandle must be cleaned up before the share goes.
class CurlShare {
 public:
  // A share of connections, DNS entries and TLS sessions. When libcurl
  // cannot make one, IsShared() is false and handles work on their own.
  CurlShare();
  ~CurlShare();
  CurlShare(const CurlShare&) = delete;
  CurlShare& operator=(const CurlShare&) = delete;

  bool IsShared() const { return share_ != nullptr; }
  // A new easy handle that uses the share (a handle of its own when there is
  // no share); null when libcurl cannot make a handle.
  CurlHandle MakeHandle() const;
  // Makes `handle` use the share; false (the handle is left alone) when
  // there is no share or libcurl refuses.
  bool Attach(CURL* handle) const;

  // The share of the transfers the main thread makes one after another
  // (placing's content fetches): a handle made on the main thread joins it,
  // so that a run of many placings keeps its connections open between them.
  // On another thread nothing happens and the answer is false, since a share
  // serves one thread at a time. The share lasts until EndMainThreadShare
  // (the plug-in's unload, before curl_global_cleanup); no handle that joined
  // may outlive it.
  static bool JoinMainThreadShare(CURL* handle);
  static void EndMainThreadShare();
  // That share itself, made on first use; null off the main thread.
  static CurlShare* MainThreadShare();

  // An easy handle kept by this share between transfers, or a new one that
  // uses the share; null when libcurl cannot make one. A new easy handle
  // costs a socket pair, descriptor and signal calls of its own, and
  // placing's fetches on the main thread come one after another by the
  // thousand, so the share keeps a few. The state checks make their own
  // handles (MakeHandle): measured, keeping theirs made a check run slower.
  CurlHandle TakeHandle();
  // Takes back a handle of TakeHandle once its transfer is done: it goes
  // through curl_easy_reset, which sets every option to its default (the
  // URL, the header list with any token, the proxy and its credentials, the
  // authentication state, the callbacks and their data), so nothing of one
  // transfer reaches the next, whose own option chain sets everything again.
  // What a reset handle keeps are the share's connections, DNS entries and
  // TLS sessions, as a new handle would find them (no cookie engine is ever
  // switched on). The kept handles go before the share does.
  void GiveBack(CurlHandle handle);

 private:
  static void Lock(CURL* handle, curl_lock_data data, curl_lock_access access, void* self);
  static void Unlock(CURL* handle, curl_lock_data data, void* self);
  std::mutex& LockOf(curl_lock_data data);

  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
  CURLSH* share_ = nullptr;
  std::mutex keptLock_;
  std::vector<CurlHandle> kept_;
};

// The easy handle of one transfer (or of the steps of one transfer) made on
// the main thread: a handle kept by the main thread's share (see
// CurlShare::TakeHandle), so that placing's thousands of fetches reuse a few
// handles. Off the main thread it is a new handle of its own, cleaned up at
// the end. Null when libcurl cannot make one.
class MainThreadHandle {
 public:
  MainThreadHandle();
  ~MainThreadHandle();
  MainThreadHandle(const MainThreadHandle&) = delete;
  MainThreadHandle& operator=(const MainThreadHandle&) = delete;

  CURL* get() const { return handle_.get(); }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  CurlShare* share_ = nullptr;
  CurlHandle handle_;
};
