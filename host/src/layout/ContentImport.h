// The import of a URI's content: the link resource for it (made or reused),
// its content fetched and read through the resource's handler, and its
// format. Shared by the host's Place and its place-gun import. Main thread
// only; it runs inside the command that imports.
#pragma once

#include <string>

#include "IDataBase.h"
#include "URI.h"
#include "WideString.h"

namespace host {

// Text placed from a file is read whole; a larger file is refused as text.
inline constexpr uint64 kMaximumPlacedTextSize = uint64{1} << 20;

struct ImportedContent {
  UID resource = kInvalidUID;
  std::string localFile;  // UTF-8 path of the file that held the content; empty when none was named
  uint64 size = 0;        // the content's size in bytes
  WideString format;      // its format name (ILinkResource::GetFormatName)
  bool isText = false;    // plain text, placed as a story's text
  WideString text;        // the content as text (isText only)
};

class ContentImport {
 public:
  // Imports `uri` into `document`. False with the global error code set
  // (kFailure and a message naming the URI) when it cannot.
  static bool Import(IDataBase* document, const URI& uri, ImportedContent& content);
  // The host's format name for content in a file named `path` (by its
  // extension); empty when the host does not know the type.
  static WideString FormatNameOf(const std::string& path);
  // The format name of plain text.
  static const char* TextFormatName() { return "Text"; }
};

}  // namespace host
