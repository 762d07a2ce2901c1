// The host's IImportResourceCmdData: the data of the place-gun import command.
#include "LayoutIDs.h"
#include "CPMUnknown.h"
#include "IImportResourceCmdData.h"
#include "PlugIn.h"

namespace host {

// Not persistent. Main thread only.
class ImportResourceCmdDataImpl : public CPMUnknown<IImportResourceCmdData> {
 public:
  explicit ImportResourceCmdDataImpl(IPMUnknown* boss) : CPMUnknown<IImportResourceCmdData>(boss) {}

  // Must run before the command is processed, because ImportAndLoadPlaceGunCmd takes its target
  // from the database given here. Its Do reads the URI, the options and the replace flag as well,
  // but neither the UI flags nor the placement flags. The results of an earlier SetImported are
  // not reset.
  void Set(IDataBase* database, const URI& uri, int32 uiFlags, int16 placementFlag1, int16 placementFlag2,
           bool16 replaceLoaded, int32 options) override {
    database_ = database;
    uri_ = uri;
    uiFlags_ = uiFlags;
    placementFlag1_ = placementFlag1;
    placementFlag2_ = placementFlag2;
    replaceLoaded_ = replaceLoaded ? kTrue : kFalse;
    options_ = options;
  }
  IDataBase* GetDataBase() const override { return database_; }
  // The reference is to the member itself, so it lasts as long as this object, and a later Set
  // changes what it shows.
  const URI& GetURI() const override { return uri_; }
  int32 GetUIFlags() const override { return uiFlags_; }
  int16 GetPlacementFlag1() const override { return placementFlag1_; }
  int16 GetPlacementFlag2() const override { return placementFlag2_; }
  bool16 GetReplaceLoaded() const override { return replaceLoaded_; }
  int32 GetOptions() const override { return options_; }

  UID GetResourceUID() const override { return resource_; }
  UID GetItemUID() const override { return item_; }
  // The command calls this as the last step of a successful import. On a fresh object, both UIDs
  // staying kInvalidUID therefore means that nothing was imported.
  void SetImported(UID resource, UID item) override {
    resource_ = resource;
    item_ = item;
  }

 private:
  IDataBase* database_ = nullptr;  // not owned; the document outlives the command
  URI uri_;
  int32 uiFlags_ = 0;
  int16 placementFlag1_ = 0;
  int16 placementFlag2_ = 0;
  bool16 replaceLoaded_ = kFalse;
  int32 options_ = 0;
  UID resource_ = kInvalidUID;
  UID item_ = kInvalidUID;
};

CREATE_PMINTERFACE(ImportResourceCmdDataImpl, kImportResourceCmdDataImpl.Get());

}  // namespace host
