// The host's built-in table of placeable file types.
#include "FileTypeRegistry.h"

#include <array>
#include <string_view>

namespace {

struct FileTypeEntry {
  FileTypeInfoID id;
  std::string_view extension;
  std::string_view description;  // MIME type
};

// Entry ids are the table positions plus one; they never change, because
// callers keep them.
constexpr std::array<FileTypeEntry, 16> kFileTypes{{
    {1, "eps", "application/postscript"},
    {2, "ai", "application/illustrator"},
    {3, "pdf", "application/pdf"},
    {4, "jpg", "image/jpeg"},
    {5, "jpeg", "image/jpeg"},
    {6, "png", "image/png"},
    {7, "tif", "image/tiff"},
    {8, "tiff", "image/tiff"},
    {9, "gif", "image/gif"},
    {10, "psd", "image/vnd.adobe.photoshop"},
    {11, "svg", "image/svg+xml"},
    {12, "bmp", "image/bmp"},
    {13, "txt", "text/plain"},
    {14, "rtf", "application/rtf"},
    {15, "indd", "application/x-indesign"},
    {16, "idml", "application/vnd.adobe.indesign-idml-package"},
}};

// The extension of the last segment of `path`: the text after its last ".",
// empty when the segment has none or ends in ".".
WideString ExtensionOf(const WideString& path) {
  const std::u16string& text = path.u16();
  const std::size_t slash = text.find_last_of(u"/\\");
  const std::u16string segment = slash == std::u16string::npos ? text : text.substr(slash + 1);
  const std::size_t dot = segment.rfind(u'.');
  if (dot == std::u16string::npos || dot == 0) return WideString();
  return WideString(segment.substr(dot + 1));
}

}  // namespace

FileTypeInfoID FileTypeRegistry::GetFileTypeInfoIDForFile(const WideString& path) {
  return GetFileTypeInfoIDForExtension(ExtensionOf(path));
}

FileTypeInfoID FileTypeRegistry::GetFileTypeInfoIDForExtension(const WideString& extension) {
  WideString lowered = extension;
  lowered.ToLower();
  if (lowered.IsEmpty()) return kInvalidFileTypeInfoID;
  const std::string wanted = lowered.GetSystemString();
  for (const FileTypeEntry& entry : kFileTypes) {
    if (entry.extension == wanted) return entry.id;
  }
  return kInvalidFileTypeInfoID;
}

FileTypeInfo FileTypeRegistry::GetCurrentFileTypeInfo(FileTypeInfoID id) {
  if (id == kInvalidFileTypeInfoID || id > kFileTypes.size()) return FileTypeInfo();
  const FileTypeEntry& entry = kFileTypes[id - 1];
  PMString description{std::string(entry.description)};
  PMString extension{std::string(entry.extension)};
  description.SetTranslatable(kFalse);
  extension.SetTranslatable(kFalse);
  return FileTypeInfo(0, 0, description, extension, entry.id);
}
