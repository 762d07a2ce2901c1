#include "layout/PlaceItemCmd.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "CoreFileUtils.h"
#include "ErrorUtils.h"
#include "IGeometry.h"
#include "ILinkManager.h"
#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "layout/LayoutTree.h"

namespace host {

namespace {

// How much of the content the import reads to see that it is there: the
// headless host does not decode content, it checks that it can be read.
constexpr uint32 kProbeSize = 4096;

// True when the stream's first bytes (all of a short content) can be read.
bool ProbeContent(IPMStream& stream, uint64& size) {
  size = stream.GetSize();
  if (stream.GetStreamState() != IPMStream::kStreamStateGood) return false;
  std::array<uchar, kProbeSize> buffer{};
  const uint32 wanted = static_cast<uint32>(std::min<uint64>(size, buffer.size()));
  return stream.XferByte(buffer.data(), wanted) == wanted && stream.GetStreamState() == IPMStream::kStreamStateGood;
}

}  // namespace

void PlaceItemCmd::SetPlace(IDataBase* document, const URI& uri) {
  document_ = document;
  uri_ = uri;
}

std::string PlaceItemCmd::UriText() const {
  std::string text;
  StringUtils::ConvertWideStringToUTF8(uri_.GetURI(), text);
  return text;
}

void PlaceItemCmd::Fail(const std::string& message) {
  const PMString text(message);
  ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
}

void PlaceItemCmd::Do() {
  if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
  placed_ = {};
  const UID page = LayoutTree::EnsureFirstPage(document_);
  InterfacePtr<IGeometry> pageGeometry(document_, page, UseDefaultIID());
  InterfacePtr<ILinkManager> links(document_, document_ == nullptr ? kInvalidUID : document_->GetRootUID(), UseDefaultIID());
  if (!pageGeometry || !links) return Fail("the document has no page to place on");
  const UID resource = links->CreateResource(uri_);
  if (resource == kInvalidUID) return Fail("no link resource could be made for " + UriText());
  if (!TakeContent(resource)) return;
  const UID link = links->CreateLink(resource);
  const UID item = LayoutTree::NewGraphicPageItem(document_, page, LayoutTree::PlacedItemBounds(pageGeometry->GetBounds()), link);
  if (link == kInvalidUID || item == kInvalidUID) return Fail("the placed item could not be made");
  placed_.resource = resource;
  placed_.link = link;
  placed_.pageItem = item;
}

bool PlaceItemCmd::TakeContent(UID resource) {
  InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
  InterfacePtr<ILinkResourceHandler> handler(links->QueryResourceHandler(resource));
  if (!handler) {
    Fail("nothing serves the content of " + UriText());
    return false;
  }
  const UIDRef resourceRef(document_, resource);
  IDFile localFile;
  if (handler->CanEnsureLocalFile(resourceRef, uri_) && handler->EnsureLocalFile(resourceRef, uri_, localFile) != kSuccess) {
    Fail("the content of " + UriText() + " could not be fetched");
    return false;
  }
  uint64 size = 0;
  if (!ReadContent(*handler, resourceRef, localFile, size)) {
    Fail("the content of " + UriText() + " could not be read");
    return false;
  }
  if (!localFile.GetPath().empty()) CoreFileUtils::AFileToUTF8(localFile, placed_.localFile);
  // The resource's size is left to its handler and state checks: it is part
  // of the resource's identity (the cache names files by it).
  placed_.size = size;
  return true;
}

bool PlaceItemCmd::ReadContent(ILinkResourceHandler& handler, const UIDRef& resource, const IDFile& localFile,
                               uint64& size) {
  if (handler.CanCreateResourceStream(resource, uri_, kFalse)) {
    // The host imports from the handler's stream, which serves the local
    // file made ready above without fetching it again.
    InterfacePtr<IPMStream> content(handler.CreateResourceReadStream(resource, uri_));
    if (!content || !ProbeContent(*content, size)) return false;
    content->Close();
    return true;
  }
  std::error_code failure;
  size = localFile.GetPath().empty() ? 0 : std::filesystem::file_size(localFile.GetPath(), failure);
  return !localFile.GetPath().empty() && !failure;
}

CREATE_PMINTERFACE(PlaceItemCmd, kPlaceItemCmdImpl.Get());

}  // namespace host
