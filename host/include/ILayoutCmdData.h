// The data of a command that acts on a layout view (kSetSpreadCmdBoss): its
// document and the view's layout control data.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"

class IDataBase;
class ILayoutControlData;

// Not persistent (command data). Main thread only.
class VCHOST_API ILayoutCmdData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_ILAYOUTCMDDATA;

  // Keeps a counted reference to `layout` (null clears it) and releases the
  // one it held before.
  virtual void Set(IDataBase* document, ILayoutControlData* layout) = 0;
  virtual IDataBase* GetDataBase() const = 0;
  // Not counted: valid while this data holds it.
  virtual ILayoutControlData* GetLayoutControlData() const = 0;
};
