// An ordered list of UIDs of one database.
#pragma once

#include <vector>

#include "UIDRef.h"

// Keeps one database pointer beside bare UIDs in append order, pairing them into a UIDRef only
// when GetRef asks.
class VCHOST_API UIDList {
 public:
  UIDList() = default;
  explicit UIDList(IDataBase* database) : database_(database) {}
  // An invalid UID is appended too, so a null reference gives Length() 1, not an empty list.
  explicit UIDList(const UIDRef& ref) : database_(ref.GetDataBase()) { Append(ref.GetUID()); }

  IDataBase* GetDataBase() const { return database_; }
  int32 Length() const { return static_cast<int32>(uids_.size()); }
  bool IsEmpty() const { return uids_.empty(); }
  // Unchecked: `index` must lie in 0 to Length() - 1.
  UID operator[](int32 index) const { return uids_[static_cast<std::size_t>(index)]; }
  UIDRef GetRef(int32 index) const { return UIDRef(database_, (*this)[index]); }
  void Append(UID uid) { uids_.push_back(uid); }
  bool Contains(UID uid) const;
  // The database stays set for later appends.
  void Clear() { uids_.clear(); }
  const std::vector<UID>& UIDs() const { return uids_; }

 private:
  IDataBase* database_ = nullptr;  // not owned
  std::vector<UID> uids_;
};

// Linear scan; an empty list gives false.
inline bool UIDList::Contains(UID uid) const {
  for (UID candidate : uids_) {
    if (candidate == uid) return true;
  }
  return false;
}
