// The host's data exchange handler for files dragged from the system
// (kPMSysFileFlavor) and its folder setting.
#include <string>
#include <vector>

#include "CDataExchangeHandlerFor.h"
#include "CPMUnknown.h"
#include "ISysFileDropFolder.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

namespace {

// The UTF-8 paths of the flavor's data, one per line; blank lines dropped.
std::vector<std::string> ReadPaths(PMDataObject* data) {
  std::vector<std::string> paths;
  const int32 size = data->GetSizeOfFlavorData(kPMSysFileFlavor);
  InterfacePtr<IPMStream> stream(data->QueryStreamForFlavor(kPMSysFileFlavor));
  if (size <= 0 || !stream) return paths;
  std::string text(static_cast<std::size_t>(size), '\0');
  const uint32 read = stream->XferByte(reinterpret_cast<uchar*>(text.data()), static_cast<uint32>(size));
  // The item hands out this same stream each time, so without the rewind a second read would find
  // no bytes.
  stream->Seek(0, IPMStream::kSeekFromStart);
  // A short read would otherwise leave zero bytes at the end of the last path.
  text.resize(read);
  std::size_t start = 0;
  // The text "a\r\n\nb" gives "a" and "b": the carriage return is cut and the blank line dropped.
  // The last line needs no newline, and a start equal to the size yields just an empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) paths.push_back(std::move(line));
    start = end + 1;
  }
  return paths;
}

}  // namespace

// Its scrap is the list of the dropped files' paths. Main thread only.
class SysFileDEHandler : public CDataExchangeHandlerFor {
 public:
  explicit SysFileDEHandler(IPMUnknown* boss) : CDataExchangeHandlerFor(boss) {}

  void Clear() override { paths_.clear(); }
  bool16 IsEmpty() const override { return paths_.empty() ? kTrue : kFalse; }
  PMFlavor GetFlavor() const override { return kPMSysFileFlavor; }
  // This answer makes the controller mark the file flavor as convertible in the item when the drag
  // begins.
  DragDrop::DataExchangeResponse CanConvertExternalFlavor(PMDataObject* data) override {
    if (data == nullptr || !data->FlavorExists(kPMSysFileFlavor)) return {};
    return DragDrop::DataExchangeResponse{kTrue, kPMSysFileFlavor, 0, 0};
  }
  bool16 CanConvertFromFlavor(PMFlavor flavor) override { return flavor == kPMSysFileFlavor ? kTrue : kFalse; }
  // Replaces the scrap. Data without a single path counts as a failure, which lets InternalizeDrag
  // go on to the next item.
  ErrorCode ConvertExternalFlavor(PMDataObject* data, PMFlavor flavor) override {
    if (data == nullptr || flavor != kPMSysFileFlavor) return kFailure;
    paths_ = ReadPaths(data);
    return paths_.empty() ? kFailure : kSuccess;
  }

 private:
  // In the order of the lines in the data, duplicates included.
  std::vector<std::string> paths_;
};

CREATE_PMINTERFACE(SysFileDEHandler, kSysFileDEHandlerImpl.Get());

// Remembers the last folder set. DragAndDrop reaches it by asking the file flavor's handler for
// this interface and reports its path after a drop.
class SysFileDropFolderImpl : public CPMUnknown<ISysFileDropFolder> {
 public:
  explicit SysFileDropFolderImpl(IPMUnknown* boss) : CPMUnknown<ISysFileDropFolder>(boss) {}
  void SetFolder(const IDFile& folder) override { folder_ = folder; }
  IDFile GetFolder() const override { return folder_; }

 private:
  IDFile folder_;
};

CREATE_PMINTERFACE(SysFileDropFolderImpl, kSysFileDropFolderImpl.Get());

}  // namespace host
