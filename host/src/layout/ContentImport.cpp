#include "layout/ContentImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "LayoutIDs.h"
#include "CoreFileUtils.h"
#include "ErrorUtils.h"
#include "IDFile.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StringUtils.h"

namespace host {

namespace {

// How much of non-text content the import reads to see that it is there:
// the headless host does not decode content, it checks that it can be read.
constexpr uint32 kProbeSize = 4096;

struct FormatEntry {
  std::string_view extension;
  std::string_view name;
};

constexpr std::array<FormatEntry, 21> kFormats{{
    {"idms", "InDesignSnippetFile"}, {"icml", "InCopyMarkup"}, {"incx", "InCopyInterchange"},
    {"txt", "Text"},                 {"png", "PNG"},           {"jpg", "JPEG"},
    {"jpeg", "JPEG"},                {"gif", "GIF"},           {"tif", "TIFF"},
    {"tiff", "TIFF"},                {"pdf", "PDF"},           {"eps", "EPS"},
    {"ai", "Illustrator"},           {"psd", "Photoshop"},     {"svg", "SVG"},
    {"bmp", "BMP"},                  {"rtf", "RTF"},           {"indd", "InDesign"},
    {"idml", "IDML"},                {"webp", "WebP"},         {"html", "HTML"},
}};

void Fail(const std::string& message) {
  const PMString text(message);
  ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
}

std::string TextOf(const URI& uri) {
  std::string text;
  StringUtils::ConvertWideStringToUTF8(uri.GetURI(), text);
  return text;
}

// The path part of a URI's text: what follows the authority, before any query or fragment.
std::string PathOf(const std::string& uri) {
  std::string path = uri.substr(0, uri.find_first_of("?#"));
  const std::size_t scheme = path.find("://");
  if (scheme != std::string::npos) {
    const std::size_t slash = path.find('/', scheme + 3);
    path = slash == std::string::npos ? std::string() : path.substr(slash);
  }
  return path;
}

// Reads the content through `stream`: all of it for text (up to the limit),
// the start of it otherwise. False when it cannot be read.
bool ReadContent(IPMStream& stream, bool whole, uint64& size, std::string& bytes) {
  size = stream.GetSize();
  if (stream.GetStreamState() != IPMStream::kStreamStateGood) return false;
  const uint64 wanted = whole ? size : std::min<uint64>(size, kProbeSize);
  bytes.assign(static_cast<std::size_t>(wanted), '\0');
  const uint32 count = static_cast<uint32>(wanted);
  return stream.XferByte(reinterpret_cast<uchar*>(bytes.data()), count) == count &&
         stream.GetStreamState() == IPMStream::kStreamStateGood;
}

// The content of `file` as it is: its size, and its bytes for text.
bool ReadFile(const IDFile& file, bool whole, uint64& size, std::string& bytes) {
  if (file.GetPath().empty()) return false;
  std::error_code failure;
  size = std::filesystem::file_size(file.GetPath(), failure);
  if (failure) return false;
  // Text too large to place is refused by the caller from the size alone.
  if (!whole || size > kMaximumPlacedTextSize) return true;
  std::FILE* handle = std::fopen(file.GetPath().c_str(), "rb");
  if (handle == nullptr) return false;
  bytes.assign(static_cast<std::size_t>(size), '\0');
  const bool read = std::fread(bytes.data(), 1, bytes.size(), handle) == bytes.size();
  std::fclose(handle);
  return read;
}

// Text that a story can hold: the anchor character is the story's own.
WideString StoryText(const std::string& bytes) {
  std::u16string units = WideString(bytes).u16();
  std::replace(units.begin(), units.end(), ITextModel::kAnchorCharacter, u'\uFFFD');
  return WideString(std::move(units));
}

}  // namespace

WideString ContentImport::FormatNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 >= name.size()) return WideString();
  std::string extension = name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const FormatEntry& entry : kFormats) {
    if (entry.extension == extension) return WideString(std::string(entry.name));
  }
  return WideString();
}

bool ContentImport::Import(IDataBase* document, const URI& uri, ImportedContent& content) {
  content = {};
  InterfacePtr<ILinkManager> links(document, document == nullptr ? kInvalidUID : document->GetRootUID(),
                                   UseDefaultIID());
  if (!links) {
    Fail("the document cannot hold links");
    return false;
  }
  const UID resource = links->CreateResource(uri);
  if (resource == kInvalidUID) {
    Fail("no link resource could be made for " + TextOf(uri));
    return false;
  }
  InterfacePtr<ILinkResourceHandler> handler(links->QueryResourceHandler(resource));
  if (!handler) {
    Fail("nothing serves the content of " + TextOf(uri));
    return false;
  }
  const UIDRef resourceRef(document, resource);
  if (!handler->IsResourceURIValid(resourceRef, uri)) {
    Fail(TextOf(uri) + ": not a valid URI (it holds a control character or a blank, or is malformed)");
    return false;
  }
  IDFile localFile;
  if (handler->CanEnsureLocalFile(resourceRef, uri) && handler->EnsureLocalFile(resourceRef, uri, localFile) != kSuccess) {
    // The handler's global error text, when it left one, says why.
    const std::string why = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    Fail("the content of " + TextOf(uri) + " could not be fetched" + (why.empty() ? std::string() : ": " + why));
    return false;
  }
  if (!localFile.GetPath().empty()) CoreFileUtils::AFileToUTF8(localFile, content.localFile);

  WideString format = handler->GetResourceFormatName(resourceRef, uri).GetWideString();
  if (format.IsEmpty() && !content.localFile.empty()) format = FormatNameOf(content.localFile);
  if (format.IsEmpty()) format = FormatNameOf(PathOf(TextOf(uri)));
  content.isText = format == WideString(TextFormatName());

  std::string bytes;
  bool read = false;
  if (handler->CanCreateResourceStream(resourceRef, uri, kFalse)) {
    // The host imports from the handler's stream, which serves the local
    // file made ready above without fetching it again.
    InterfacePtr<IPMStream> stream(handler->CreateResourceReadStream(resourceRef, uri));
    if (stream) {
      content.size = stream->GetSize();
      read = !(content.isText && content.size > kMaximumPlacedTextSize) &&
             ReadContent(*stream, content.isText, content.size, bytes);
      stream->Close();
    }
  } else {
    read = ReadFile(localFile, content.isText, content.size, bytes);
  }
  if (content.isText && content.size > kMaximumPlacedTextSize) {
    Fail("the text of " + TextOf(uri) + " is too large to place");
    return false;
  }
  if (!read) {
    Fail("the content of " + TextOf(uri) + " could not be read");
    return false;
  }
  if (content.isText) content.text = StoryText(bytes);
  // The resource's size is left to its handler and state checks: it is part
  // of the resource's identity (the cache names files by it).
  InterfacePtr<ILinkResource> resourceData(links->QueryResourceByUID(resource));
  if (resourceData) resourceData->SetFormatName(format);
  content.format = format;
  content.resource = resource;
  return true;
}

}  // namespace host
