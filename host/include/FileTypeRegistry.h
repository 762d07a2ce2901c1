// The host's table of the file types it can place, looked up by extension.
#pragma once

#include "FileTypeInfo.h"
#include "PMString.h"
#include "WideString.h"

// A fixed table built into the host; callable from any thread.
class VCHOST_API FileTypeRegistry {
 public:
  // The entry whose extension equals the extension of the last path segment
  // of `path` (a file path or a URI path; compared without case);
  // kInvalidFileTypeInfoID when there is no extension or no such entry.
  static FileTypeInfoID GetFileTypeInfoIDForFile(const WideString& path);
  // The entry for `extension` (without the dot, any case); 0 when unknown.
  static FileTypeInfoID GetFileTypeInfoIDForExtension(const WideString& extension);
  // The current description of entry `id`; an empty info for 0 or an unknown id.
  static FileTypeInfo GetCurrentFileTypeInfo(FileTypeInfoID id);
};
