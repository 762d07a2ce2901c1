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
  // (placing's content fetches), so that a run of many placings keeps its
  // connections open between them. It lasts until EndMainThreadShare (the
  // plug-in's unload, before curl_global_cleanup); no handle of it may
  // outlive that.
  static void EndMainThreadShare();
  // That share itself, made on first use; null off the main thread.
  static CurlShare* MainThreadShare();

  // An easy handle kept by this share between transfers, or a new one that
  // uses the share; null when libcurl cannot make one. A new easy handle
  // costs a socket pair, descriptor and signal calls of its own, and the
  // transfers of the main thread's share (placing's fetches and synchronous
  // checks) and of a ThreadShare (a switch's fetch workers) come one after
  // another by the thousand, so those shares keep a few. Any other share (a
  // state-check worker's) hands out a new handle each time and GiveBack
  // cleans it up: measured, keeping theirs made a check run slower.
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
  friend class ThreadShare;
  // Set for the shares whose handles are kept (see TakeHandle).
  bool keepsHandles_ = false;
  std::mutex keptLock_;
  std::vector<CurlHandle> kept_;
};

// A handle of TakeHandle for the length of one transfer (or of the steps of
// one transfer), given back at its end.
class SharedCurlHandle {
 public:
  explicit SharedCurlHandle(CurlShare& share) : share_(share), handle_(share.TakeHandle()) {}
  ~SharedCurlHandle() { share_.GiveBack(std::move(handle_)); }
  SharedCurlHandle(const SharedCurlHandle&) = delete;
  SharedCurlHandle& operator=(const SharedCurlHandle&) = delete;

  CURL* get() const { return handle_.get(); }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  CurlShare& share_;
  CurlHandle handle_;
};

// A share of the calling thread's own for as long as it lives, for a worker
// thread that makes many transfers one after another (a switch's fetches):
// the MainThreadHandles made on this thread meanwhile take their handles,
// and so their connections, from it. Scopes nest; the innermost serves.
// Not on the main thread, which has its share already.
class ThreadShare {
 public:
  ThreadShare();
  ~ThreadShare();
  ThreadShare(const ThreadShare&) = delete;
  ThreadShare& operator=(const ThreadShare&) = delete;

  // The share of the innermost ThreadShare of the calling thread; null
  // when there is none.
  static CurlShare* Current();

 private:
  CurlShare share_;
  CurlShare* previous_ = nullptr;
};

// The easy handle of one transfer (or of the steps of one transfer) made on
// the main thread: a handle kept by the main thread's share (see
// CurlShare::TakeHandle), so that placing's thousands of fetches reuse a few
// handles. Off the main thread it comes from the thread's ThreadShare when
// there is one, else it is a new handle of its own, cleaned up at the end.
// Null when libcurl cannot make one.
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
