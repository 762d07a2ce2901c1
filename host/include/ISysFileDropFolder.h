// The folder setting of the host's data exchange handler for dropped files.
#pragma once

#include "DragDropIDs.h"
#include "IDFile.h"
#include "IPMUnknown.h"

// On the handler boss of kPMSysFileFlavor (kSysFileDEHandlerBoss), beside its
// IDataExchangeHandler. A drop target sets it before it internalizes, so
// that files a drop writes (content an application hands over only as data)
// land beside the document. Not persistent. Main thread only.
class VCHOST_API ISysFileDropFolder : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ISYSFILEDROPFOLDER;

  virtual void SetFolder(const IDFile& folder) = 0;
  // Empty until set.
  virtual IDFile GetFolder() const = 0;
};
