// A plug-in built only for the tests of the host layer. It registers a
// persistent value (added to the session and document workspaces), a command
// that changes the session's value, two start-up services and a
// new-document responder. What it does is appended to the file named by
// VC_TEST_EVENT_LOG; VC_TEST_FAIL_LOAD=1 makes its load hook fail.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CAlert.h"
#include "CPMUnknown.h"
#include "CResponder.h"
#include "CServiceProvider.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IDocument.h"
#include "IDataBase.h"
#include "IDocumentSignalData.h"
#include "ILinkCommandSignalData.h"
#include "ISession.h"
#include "ISignalMgr.h"
#include "IStartupShutdownService.h"
#include "ISubject.h"
#include "IWorkspace.h"
#include "ITestValue.h"
#include "TestValue.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

extern const char kPlugInResources[];
extern const std::size_t kPlugInResourcesSize;

namespace {

// Opens, appends and closes for each event, so that the lines stay in call order and are written
// out even if the process ends soon after. With the variable unset or the file not openable the
// event is dropped silently.
void Record(const std::string& event) {
  const char* path = std::getenv("VC_TEST_EVENT_LOG");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", event.c_str());
    std::fclose(file);
  }
}

// Gives an empty pointer when there is no session, so callers test the result before using it.
InterfacePtr<ITestValue> SessionValue() {
  ISession* session = GetExecutionContextSession();
  if (session == nullptr) return {};
  InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
  return InterfacePtr<ITestValue>(workspace, UseDefaultIID());
}

using PlugInTestValue = TestValue<0>;
// This value starts at 0 and the rival plug-in's at 7, so a fresh value shows which implementation
// answered.
CREATE_PERSIST_PMINTERFACE(PlugInTestValue, kTestValueImpl);

class TestSetValueCmd : public Command {
 public:
  explicit TestSetValueCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  // The command changes the session workspace, so its target is the session database; without a
  // session the target is null.
  void SetUpTarget() override {
    ISession* session = GetExecutionContextSession();
    SetTarget(session == nullptr ? nullptr : session->GetSessionDataBase());
  }
  // Copies the command's own ITestValue into the session's: with 5 on the command the session ends
  // up holding 5. A pending error or a missing value on either side leaves the session as it was.
  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    InterfacePtr<ITestValue> data(this, UseDefaultIID());
    InterfacePtr<ITestValue> target = SessionValue();
    if (!data || !target) {
      ErrorUtils::PMSetGlobalErrorCode(kFailure);
      return;
    }
    target->Set(data->Get());
    // Comes after Set, so that a command carrying -1 fails with the session value already changed.
    if (data->Get() == kTestFailingValue) ErrorUtils::PMSetGlobalErrorCode(kFailure);
  }
  // Sends the change through the workspace's subject, with the command itself as the data, so an
  // observer can read the new value from the command.
  void DoNotify() override {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    InterfacePtr<ISubject> subject(workspace, UseDefaultIID());
    if (subject) subject->Change(kTestSetValueCmdBoss, IID_ITESTVALUE, this);
  }
  PMString* CreateName() override { return new PMString("kTestSetValueCmd"); }
};
CREATE_PMINTERFACE(TestSetValueCmd, kTestSetValueCmdImpl);

class TestStartupProvider : public CServiceProvider {
 public:
  explicit TestStartupProvider(IPMUnknown* boss) : CServiceProvider(boss) {}
  ServiceID GetServiceID() override { return kStartupShutdownService; }
};
CREATE_PMINTERFACE(TestStartupProvider, kTestStartupProviderImpl);

// The number only tells the two services apart in the event log, as in "startup 1" and "shutdown
// 2", so that a test can read the order of the calls.
template <int Which>
class TestStartup : public CPMUnknown<IStartupShutdownService> {
 public:
  explicit TestStartup(IPMUnknown* boss) : CPMUnknown<IStartupShutdownService>(boss) {}
  void Startup() override { Record("startup " + std::to_string(Which)); }
  void Shutdown() override { Record("shutdown " + std::to_string(Which)); }
};
using TestFirstStartup = TestStartup<1>;
using TestSecondStartup = TestStartup<2>;
CREATE_PMINTERFACE(TestFirstStartup, kTestFirstStartupImpl);
CREATE_PMINTERFACE(TestSecondStartup, kTestSecondStartupImpl);

// Copies the session's value into every new document's workspace.
class TestNewDocResponder : public CResponder {
 public:
  explicit TestNewDocResponder(IPMUnknown* boss) : CResponder(boss) {}
  void Respond(ISignalMgr* signal) override {
    // Other signals are left alone before their data is queried, and they add no line to the log.
    if (signal->GetServiceID() != kNewDocSignalResponderService) return;
    InterfacePtr<IDocumentSignalData> data(signal, UseDefaultIID());
    InterfacePtr<IDocument> document(data->GetDocument(), UseDefaultIID());
    InterfacePtr<ITestValue> documentValue(document->GetDocWorkSpace(), UseDefaultIID());
    InterfacePtr<ITestValue> sessionValue = SessionValue();
    // The number is copied once, so a later change of the session value does not reach this
    // document. If either side lacks the value the copy is skipped, but the event is still
    // recorded.
    if (documentValue && sessionValue) documentValue->Set(sessionValue->Get());
    Record("new document");
  }
};
CREATE_PMINTERFACE(TestNewDocResponder, kTestNewDocResponderImpl);

// Records each link-command signal: which one, the command's item count and
// whether its database is a document.
class TestLinkCommandResponder : public CResponder {
 public:
  explicit TestLinkCommandResponder(IPMUnknown* boss) : CResponder(boss) {}
  void Respond(ISignalMgr* signal) override {
    const ServiceID service = signal->GetServiceID();
    InterfacePtr<ILinkCommandSignalData> data(signal, UseDefaultIID());
    // A signal without data or command still leaves a line, so that a test can notice it in the
    // log.
    if (!data || data->GetCommand() == nullptr) return Record("link command signal without data");
    IDataBase* database = data->GetDataBase();
    // The query for IDocument on the root object doubles as the test for a document: an empty
    // pointer is logged as "other database".
    InterfacePtr<IDocument> document(database, database == nullptr ? kInvalidUID : database->GetRootUID(), UseDefaultIID());
    // Two links in a document give "before link command, 2 item(s), document"; a service other
    // than the before one is logged as "after".
    Record(std::string(service == kBeforeLinkCommandSignalService ? "before" : "after") + " link command, " +
           std::to_string(data->GetCommand()->GetItemList()->Length()) + " item(s), " +
           (document ? "document" : "other database"));
  }
};
CREATE_PMINTERFACE(TestLinkCommandResponder, kTestLinkCommandResponderImpl);

class TestPlugIn : public PlugIn {
 public:
  TestPlugIn()
      : PlugIn("TestPlugIn", kTestPrefix, vchost_local::RegistrationHead(),
               std::string_view(kPlugInResources, kPlugInResourcesSize)) {}
  // Only the exact value "1" makes loading fail, and then no "load" line is written.
  bool16 Load() override {
    const char* fail = std::getenv("VC_TEST_FAIL_LOAD");
    if (fail != nullptr && std::string(fail) == "1") {
      PMString message("The test plug-in was told to fail.");
      // Marks the message as literal text, not a key to be looked up in the string tables.
      message.SetTranslatable(kFalse);
      CAlert::ErrorAlert(message);
      return kFalse;
    }
    Record("load");
    return kTrue;
  }
  bool16 Unload() override {
    Record("unload");
    return kTrue;
  }
};

TestPlugIn gPlugIn;

}  // namespace

VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
