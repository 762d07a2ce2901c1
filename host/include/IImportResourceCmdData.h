// The data of the place-gun import command (kImportAndLoadPlaceGunCmdBoss):
// what to import, and, once it ran, what it made.
#pragma once

#include "IPMUnknown.h"
#include "LayoutIDs.h"
#include "URI.h"

class IDataBase;

// Not persistent (command data). Main thread only.
class VCHOST_API IImportResourceCmdData : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IIMPORTRESOURCECMDDATA;

  // `database` the document, `uri` what to import, `uiFlags` the UI level
  // (IImportProvider::UILevel), the session's two placement flags
  // (IPlacePrefs), `replaceLoaded`: the items the gun holds and that have not
  // been placed are unloaded and deleted first; `options` must be 0 (no
  // import options are defined; any other value fails the command).
  virtual void Set(IDataBase* database, const URI& uri, int32 uiFlags, int16 placementFlag1,
                   int16 placementFlag2, bool16 replaceLoaded, int32 options) = 0;
  virtual IDataBase* GetDataBase() const = 0;
  virtual const URI& GetURI() const = 0;
  virtual int32 GetUIFlags() const = 0;
  virtual int16 GetPlacementFlag1() const = 0;
  virtual int16 GetPlacementFlag2() const = 0;
  virtual bool16 GetReplaceLoaded() const = 0;
  virtual int32 GetOptions() const = 0;

  // Filled by the command when it succeeded: the link resource of the
  // content (ILinkManager::QueryResourceByUID; its format name tells what
  // was imported) and the page item loaded into the gun; kInvalidUID before.
  virtual UID GetResourceUID() const = 0;
  virtual UID GetItemUID() const = 0;
  virtual void SetImported(UID resource, UID item) = 0;
};
