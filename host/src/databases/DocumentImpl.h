// The host's IDocument on a document's root object.
#pragma once

#include "CPMUnknown.h"
#include "IDocument.h"
#include "IPMStream.h"

namespace host {

// Persistent: the workspace's UID. The file path is where it was last read
// or written, not stored. Main thread only.
class DocumentImpl : public CPMUnknown<IDocument> {
 public:
  explicit DocumentImpl(IPMUnknown* boss) : CPMUnknown<IDocument>(boss) {}

  UIDRef GetDocWorkSpace() const override;
  std::string GetFilePath() const override { return filePath_; }

  void SetWorkspace(UID workspace);
  void SetFilePath(std::string path) { filePath_ = std::move(path); }
  void ReadWrite(IPMStream* stream, ImplementationID id);

 private:
  UID workspace_ = kInvalidUID;
  std::string filePath_;
};

}  // namespace host
