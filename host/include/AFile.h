// Host file reference: a path, and the file operations on what it names.
#pragma once

#include <string>

#include "IDPath.h"
#include "IDTime.h"
#include "PMTypes.h"
#include "WideString.h"

// A value holding a UTF-8 path, empty when it refers to nothing. The queries
// and operations act on the file system each time they are called; nothing
// is cached, and nothing throws. Not synchronised: one object per thread at a
// time; the file system itself may change between two calls.
class VCHOST_API AFile {
 public:
  // Boolean attributes for GetAttribute.
  enum BoolAttribute : int32 { kIsRegularFile = 1, kIsFolder = 2 };
  // Time attributes for GetAttribute.
  enum TimeAttribute : int32 { kAccessTime = 1, kStatusChangeTime = 2, kModificationTime = 3 };

  AFile() = default;
  explicit AFile(IDPath utf8Path);

  const IDPath& GetPath() const { return path_; }
  void SetPath(const IDPath& utf8Path) { path_ = utf8Path; }
  // True when the reference holds a path (whether or not anything is there).
  bool HasPath() const { return !path_.empty(); }

  // True when something (a file, a folder, ...) exists at the path; symbolic
  // links are followed. False without a path.
  bool Exists() const;
  // True when nothing is at the path, it is a file of 0 bytes, or a folder
  // without entries.
  bool IsEmpty() const;
  // kIsRegularFile, kIsFolder (following symbolic links); any other value, a
  // missing file or no path: false.
  bool16 GetAttribute(int32 attribute) const;
  bool16 GetAttribute(BoolAttribute attribute) const { return GetAttribute(static_cast<int32>(attribute)); }
  // Reads one of the file's times into `time`; false (and `time` unchanged)
  // when the file is missing or the attribute unknown.
  bool16 GetAttribute(TimeAttribute attribute, IDTime& time) const;

  // Appends one path component with exactly one "/" before it. A name that is
  // empty, ".", "..", or holds "/" or NUL would not name a child of this path;
  // such a name clears the path (the reference then names nothing) and the
  // result is false. Without a path the name alone becomes the path.
  bool16 AppendName(const std::string& utf8Name);
  bool16 AppendName(const WideString& name);

  // Creates the folder. With `createParents` true, missing parent folders are
  // created too. kSuccess when the folder exists afterwards (also when it
  // existed before); kFailure otherwise (no path, a file is in the way, no
  // permission).
  ErrorCode MakeDirectory(bool16 createParents = kFalse) const;
  // Removes the file, or the folder when it is empty. Symbolic links are
  // removed, not followed. kFailure when nothing was removed.
  ErrorCode Delete() const;

  // The last component of the path ("" without a path or for "/").
  std::string GetFileName() const;
  // The reference to the folder that holds this one (empty without a path).
  AFile GetParent() const;
  // Size in bytes of a regular file; 0 for a folder, a missing file or no path.
  uint64 GetSize() const;

  friend bool operator==(const AFile& left, const AFile& right) = default;

 private:
  IDPath path_;
};
