// The link properties and methods of scripting on links of a document, with
// a real web server for the content an update fetches.
#include <gtest/gtest.h>

#include "CPMUnknown.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
#include "ScriptTestSupport.h"
#include "vctest/NginxServer.h"

namespace scripting_test {
namespace {

// Calls the link properties and methods of scripting on links made directly through the link
// manager, and checks the answers, the error codes and the resource behind the link. MakeLink
// returns the link's UID; LinkObject turns it into the script object to call, and ResourceOf
// follows it to the resource the link has at that moment, so a relink shows through the same UID.
class ScriptLinkMethodsTest : public ScriptDocumentTest {
 protected:
  // A new link to a new resource for `uri`.
  UID MakeLink(const std::string& uri) {
    // The link manager is an interface of the document's root object, hence the root UID.
    InterfacePtr<ILinkManager> links(document_, document_->GetRootUID(), UseDefaultIID());
    const UID resource = links->CreateResource(URI(WideString(uri)));
    return links->CreateLink(resource);
  }
  InterfacePtr<IScript> LinkObject(UID link) { return vchost::Scripting::Object(UIDRef(document_, link)); }
  InterfacePtr<ILinkResource> ResourceOf(UID link) {
    InterfacePtr<ILink> data(document_, link, UseDefaultIID());
    return InterfacePtr<ILinkResource>(document_, data->GetResource(), UseDefaultIID());
  }
};

TEST_F(ScriptLinkMethodsTest, SchemeKindAndLongNameOfLinks) {
  struct Case {
    const char* uri;
    // Four characters and the terminating null.
    char kind[5];
  };
  // The scheme is compared without regard to case: "HTTP:" gives the same kind as "http:" would. A
  // scheme without a kind of its own, such as ftp, gives "eOth".
  for (const Case& entry : {Case{"HTTP://127.0.0.1:9/Photo.jpg", "eHTP"}, Case{"https://127.0.0.1:9/a.eps", "eHPS"},
                            Case{"file:///tmp/a.png", "eFil"}, Case{"ftp://127.0.0.1/a.png", "eOth"}}) {
    InterfacePtr<IScript> link = LinkObject(MakeLink(entry.uri));
    ASSERT_TRUE(link) << entry.uri;
    vchost::ScriptResult type = vchost::Scripting::Get(link, Code("pUT "));
    ASSERT_EQ(type.code, kSuccess) << entry.uri << ": " << type.message;
    EXPECT_EQ(EnumOf(type.value), ScriptIDFromCode(entry.kind)) << entry.uri;
    EXPECT_EQ(TextOf(vchost::Scripting::Get(link, Code("pUP ")).value), ResourceOf(GetUID(link.get()))->GetLongName(kFalse).GetSystemString());
  }
  // The property belongs to links; the application object does not know it.
  EXPECT_EQ(GetApp("pUT ").code, kScriptPropertyNotSupportedError);
}

TEST_F(ScriptLinkMethodsTest, RelinkToAURIKeepsTheLink) {
  const UID link = MakeLink("http://127.0.0.1:9/old.jpg");
  InterfacePtr<IScript> object = LinkObject(link);
  ASSERT_EQ(vchost::Scripting::Call(object, Code("eRDL"), {{Code("to  "), Text("http://127.0.0.1:9/new.jpg")}}).code,
            kSuccess);
  // Looked up through the UID from before the relink: the link is the same, only its resource is
  // another.
  EXPECT_EQ(ResourceOf(link)->GetLongName(kFalse).GetSystemString(), "http://127.0.0.1:9/new.jpg");

  vchost::ScriptResult missing = vchost::Scripting::Call(object, Code("eRDL"), {});
  EXPECT_EQ(missing.code, kScriptMissingParameterError);
  // The message has to name the parameter that is missing, so that the script's author can find
  // it.
  EXPECT_NE(missing.message.find("to"), std::string::npos) << missing.message;
  // A parameter of the wrong type is a different error from one left out.
  EXPECT_EQ(vchost::Scripting::Call(object, Code("eRDL"), {{Code("to  "), Int(3)}}).code, kScriptConvertError);
  EXPECT_EQ(vchost::Scripting::Call(vchost::Scripting::Application(), Code("eRDL"), {}).code,
            kScriptMethodNotSupportedError);
}

TEST_F(ScriptLinkMethodsTest, UpdateFetchesTheContentAndAnswersTheLink) {
  vctest::NginxServer web;
  web.writeDocument("photo.jpg", std::string(2048, 'p'));
  const UID link = MakeLink(web.url() + "/photo.jpg");
  vchost::ScriptResult updated = vchost::Scripting::Call(LinkObject(link), Code("eUDL"), {});
  ASSERT_EQ(updated.code, kSuccess) << updated.message;
  IScript* answer = nullptr;
  ASSERT_EQ(updated.value.GetObject(answer), kSuccess);
  // The method answers with the link it was called on, not with a new one.
  EXPECT_EQ(GetUID(answer), link);
  EXPECT_EQ(answer->GetObjectType(), kLinkObjectScriptElement);
}

TEST_F(ScriptLinkMethodsTest, UpdateOfAMissingResourceIsRefused) {
  const UID link = MakeLink("http://127.0.0.1:9/gone.jpg");
  // The state is set by hand; no request has to fail first for the update to be refused.
  ResourceOf(link)->SetState(ILinkResource::kMissing);
  // The same code as for an asset deleted at the service in ScriptLinkServiceTest.
  EXPECT_EQ(vchost::Scripting::Call(LinkObject(link), Code("eUDL"), {}).code, 35842);
}

}  // namespace
}  // namespace scripting_test
