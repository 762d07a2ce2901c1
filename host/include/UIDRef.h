// A persistent object's address: its database and its UID.
#pragma once

#include "PMTypes.h"

class IDataBase;

class VCHOST_API UIDRef {
 public:
  constexpr UIDRef() = default;
  constexpr UIDRef(IDataBase* database, UID uid) : database_(database), uid_(uid) {}
  constexpr IDataBase* GetDataBase() const { return database_; }
  constexpr UID GetUID() const { return uid_; }
  constexpr bool IsValid() const { return database_ != nullptr && uid_ != kInvalidUID; }
  friend constexpr bool operator==(const UIDRef&, const UIDRef&) = default;

  static const UIDRef gNull;

 private:
  IDataBase* database_ = nullptr;  // not owned; the host keeps databases open while refs are used
  UID uid_ = kInvalidUID;
};

inline constexpr UIDRef kInvalidUIDRef{};
