// What the host knows about a kind of file: its type and creator codes, a
// description and its usual extension, and the registry entry it came from.
#pragma once

#include "PMString.h"
#include "PMTypes.h"

// Identifies an entry of the file-type registry; 0 is no entry.
using FileTypeInfoID = uint32;
inline constexpr FileTypeInfoID kInvalidFileTypeInfoID = 0;

// A value type. An empty info (the default) describes no file type at all.
class VCHOST_API FileTypeInfo {
 public:
  FileTypeInfo() = default;
  // `description` is the first text (a MIME type or a name), `extension` the
  // second (lower case, without the dot).
  FileTypeInfo(uint32 fileType, uint32 creator, const PMString& description, const PMString& extension,
               FileTypeInfoID id)
      : fileType_(fileType), creator_(creator), description_(description), extension_(extension), id_(id) {}

  uint32 GetFileType() const { return fileType_; }
  uint32 GetCreator() const { return creator_; }
  const PMString& GetDescription() const { return description_; }
  const PMString& GetExtension() const { return extension_; }
  FileTypeInfoID GetID() const { return id_; }
  // True when no code, no text and no registry entry is set.
  bool IsEmpty() const {
    return fileType_ == 0 && creator_ == 0 && description_.IsEmpty() && extension_.IsEmpty() && id_ == 0;
  }

  friend bool operator==(const FileTypeInfo& left, const FileTypeInfo& right) {
    return left.fileType_ == right.fileType_ && left.creator_ == right.creator_ &&
           left.description_ == right.description_ && left.extension_ == right.extension_ && left.id_ == right.id_;
  }

 private:
  uint32 fileType_ = 0;
  uint32 creator_ = 0;
  PMString description_;
  PMString extension_;
  FileTypeInfoID id_ = kInvalidFileTypeInfoID;
};
