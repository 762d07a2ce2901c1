// RAII holder of one counted interface reference.
#pragma once

#include <utility>

#include "IPMUnknown.h"
#include "UIDRef.h"

class IDataBase;

namespace vchost_detail {
// Instantiates the object `uid` of `database` and queries it for `iid`;
// a counted reference or null. Defined by the host runtime.
VCHOST_API IPMUnknown* InstantiateInterface(IDataBase* database, UID uid, PMIID iid);
}  // namespace vchost_detail

// Holds a counted reference to T and releases it when it goes. Constructed
// from a pointer it adopts the caller's reference; constructed from another
// object and an interface ID it queries and owns the result (null when the
// object lacks the interface or is null itself).
template <class T>
class InterfacePtr {
 public:
  InterfacePtr() = default;
  explicit InterfacePtr(T* adopted) : pointer_(adopted) {}
  InterfacePtr(const IPMUnknown* object, PMIID iid) : pointer_(Query(object, iid)) {}
  InterfacePtr(const IPMUnknown* object, UseDefaultIID) : pointer_(Query(object, T::kDefaultIID)) {}
  InterfacePtr(const UIDRef& ref, PMIID iid)
      : pointer_(static_cast<T*>(vchost_detail::InstantiateInterface(ref.GetDataBase(), ref.GetUID(), iid))) {}
  InterfacePtr(const UIDRef& ref, UseDefaultIID) : InterfacePtr(ref, T::kDefaultIID) {}
  InterfacePtr(IDataBase* database, UID uid, PMIID iid)
      : pointer_(static_cast<T*>(vchost_detail::InstantiateInterface(database, uid, iid))) {}
  InterfacePtr(IDataBase* database, UID uid, UseDefaultIID) : InterfacePtr(database, uid, T::kDefaultIID) {}

  InterfacePtr(const InterfacePtr& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  InterfacePtr(InterfacePtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  InterfacePtr& operator=(InterfacePtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~InterfacePtr() { reset(); }

  T* operator->() const { return pointer_; }
  T& operator*() const { return *pointer_; }
  T* get() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  operator T*() const { return pointer_; }

  // Gives the reference to the caller, who releases it.
  [[nodiscard]] T* forget() { return std::exchange(pointer_, nullptr); }
  void reset(T* adopted = nullptr) {
    T* old = std::exchange(pointer_, adopted);
    if (old != nullptr) old->Release();
  }

 private:
  static T* Query(const IPMUnknown* object, PMIID iid) {
    return object == nullptr ? nullptr : static_cast<T*>(object->QueryInterface(iid));
  }
  T* pointer_ = nullptr;
};
