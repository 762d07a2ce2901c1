// A stand-in for the commands that place an asset: it creates a link
// resource and a link inside the command, as import and drop will.
#include <string>

#include "Command.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ITestValue.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "URI.h"

namespace {

class TestPlaceLinkCmd : public Command {
 public:
  explicit TestPlaceLinkCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void Do() override {
    // An error that is already pending ends the command before it touches the database.
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<ITestValue> data(this, UseDefaultIID());
    IDataBase* database = GetTargetDataBase();
    // The link manager is asked for on the root object of the target database; without a database
    // kInvalidUID stands in, so that no null pointer is dereferenced.
    InterfacePtr<ILinkManager> manager(database, database == nullptr ? kInvalidUID : database->GetRootUID(), UseDefaultIID());
    if (!data || !manager) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    const std::string number = std::to_string(data->Get());
    // The value 3 gives a URI ending in "/media/3/asset.tif" and, below, the stamp "stamp 3".
    UID resourceUID = manager->CreateResource(URI(WideString("https://dam.example.test/v4/media/" + number + "/asset.tif")));
    InterfacePtr<ILinkResource> resource(database, resourceUID, UseDefaultIID());
    if (!resource || manager->CreateLink(resourceUID) == kInvalidUID) return ErrorUtils::PMSetGlobalErrorCode(kFailure);
    resource->SetStamp(WideString("stamp " + number));
    // This check must stay last: the value -1 has to fail with resource, link and stamp already
    // made.
    if (data->Get() == kTestFailingValue) ErrorUtils::PMSetGlobalErrorCode(kFailure);
  }
};

}  // namespace

CREATE_PMINTERFACE(TestPlaceLinkCmd, kTestPlaceLinkCmdImpl);
