// The link methods of scripting on Korvex links, with the real plug-ins
// against the Korvex simulator: what an update and a relink do to the link,
// its resource, the undo history and the service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <curl/curl.h>

#include "CmdUtils.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "IKorvexFacade.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceHandler.h"
#include "ILinkUtils.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
#include "ScriptTestSupport.h"
#include "UtilsBoss.h"
#include "korvex_sim/Simulator.h"
#include "vctest/TifAsset.h"
#include "vctest/TempFolder.h"

namespace scripting_test {
namespace {

// Runs the update and relink methods of scripting on links to assets that the simulator serves,
// and checks the link, its resource, the undo history and the requests the service received. Place
// builds a link that is up to date; a test then changes, removes or refuses the asset at the
// simulator, calls the method through Call and compares the result with values saved before. SetUp
// and TearDown need their order: the simulator runs before the facade gets its address and token,
// and stops only after the document fixture is down.
class ScriptLinkServiceTest : public ScriptDocumentTest {
 protected:
  void SetUp() override {
    // Keeps libcurl loaded for the whole process (see the links tests).
    ASSERT_NE(curl_version_info(CURLVERSION_NOW), nullptr);
    std::string error;
    ASSERT_TRUE(simulator_.Start({}, &error)) << error;
    // The base class sets up the host and the document, which the facade query and the link
    // manager below depend on.
    ScriptDocumentTest::SetUp();
    const korvex_sim::TokenPair tokens = simulator_.IssueTokens();
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    ASSERT_TRUE(facade);
    facade->SetAccountURL(WideString(simulator_.HttpBaseURL() + "/"));
    facade->SetAccessToken(WideString(tokens.accessToken));
    manager_ = InterfacePtr<ILinkManager>(document_, document_->GetRootUID(), UseDefaultIID());
    utils_ = InterfacePtr<ILinkUtils>(UtilsBoss::QueryUtils<ILinkUtils>());
    ASSERT_TRUE(manager_ && utils_);
  }
  void TearDown() override {
    // The interface pointers are released before the base class takes down the host and document
    // they belong to.
    manager_.reset();
    utils_.reset();
    ScriptDocumentTest::TearDown();
    simulator_.Stop();
  }

  std::string URIOf(const std::string& id) const { return simulator_.HttpBaseURL() + "/api/v4/media/" + id + "/" + id + ".tif"; }
  void PutAsset(const std::string& id) { ASSERT_TRUE(simulator_.PutAsset(vctest::TifAsset(id))); }
  // A low-resolution link to the asset, placed as placing does: the new
  // resource checked by its handler, its content fetched, the link current.
  UID Place(const std::string& id) {
    PutAsset(id);
    const UID resource = manager_->CreateResource(URI(WideString(URIOf(id))));
    InterfacePtr<ILinkResourceHandler> handler(manager_->QueryResourceHandler(resource));
    EXPECT_TRUE(handler);
    IDFile file;
    // EXPECT_TRUE records a failure but goes on, so a missing handler must not be used here.
    if (handler) {
      EXPECT_EQ(handler->EnsureLocalFile(UIDRef(document_, resource), URI(WideString(URIOf(id))), file), kSuccess);
    }
    // The link is made after the content was fetched, when the resource has its checked stamp, so
    // the link starts as current.
    const UID link = manager_->CreateLink(resource);
    EXPECT_EQ(utils_->GetLinkStatus(UIDRef(document_, link)), ILinkUtils::kLinkNormal);
    return link;
  }
  InterfacePtr<ILink> LinkOf(UID link) { return InterfacePtr<ILink>(document_, link, UseDefaultIID()); }
  InterfacePtr<ILinkResource> ResourceOf(UID link) {
    return InterfacePtr<ILinkResource>(document_, LinkOf(link)->GetResource(), UseDefaultIID());
  }
  // The content the link's handler gives for its resource now.
  std::string ContentOf(UID link) {
    const UID resource = LinkOf(link)->GetResource();
    InterfacePtr<ILinkResourceHandler> handler(manager_->QueryResourceHandler(resource));
    IDFile file;
    // Returns a text that no asset has as content, so a failed fetch shows up in the caller's
    // comparison instead of ending the test here.
    if (!handler || handler->EnsureLocalFile(UIDRef(document_, resource), ResourceOf(link)->GetURI(), file) != kSuccess)
      return "<not fetched>";
    return vctest::TempFolder::readFile(file.GetPath());
  }
  // The method code is taken as an array of exactly five characters, four and the null, so a
  // literal such as "eUDL" fits and a plain pointer does not.
  vchost::ScriptResult Call(UID link, const char (&method)[5], const vchost::Scripting::Parameters& parameters = {},
                            ScriptInfo::ScriptVersion version = ScriptInfo::kCurrentScriptVersion) {
    RequestContext context;
    context.version = version;
    return vchost::Scripting::Call(vchost::Scripting::Object(UIDRef(document_, link)), ScriptIDFromCode(method),
                                   parameters, context);
  }
  int StateRequests(const std::string& id) const {
    int count = 0;
    // The path is compared as a whole: "/api/v4/media/U1/" counts as a state request for U1, while
    // a longer path below it, such as one for a rendition, does not.
    for (const korvex_sim::JournalEntry& entry : simulator_.Journal())
      count += entry.method == "GET" && entry.path == "/api/v4/media/" + id + "/";
    return count;
  }
  int32 Steps() { return CmdUtils::UndoStepCount(document_); }

  korvex_sim::Simulator simulator_;
  InterfacePtr<ILinkManager> manager_;
  InterfacePtr<ILinkUtils> utils_;
};

TEST_F(ScriptLinkServiceTest, AnUpdateChecksNowAndTakesTheNewContentInOneStep) {
  const UID link = Place("U1");
  const WideString before = LinkOf(link)->GetResourceStamp();
  // Both the date and the rendition change, so the new stamp and the new content can each be told
  // from the old.
  ASSERT_TRUE(simulator_.ChangeAsset("U1", [](korvex_sim::Asset& asset) {
    asset.dateModified = "2024-06-02T08:30:00Z";
    asset.lowResolution = "new rendition of U1";
  }));
  const int32 steps = Steps();
  simulator_.ClearJournal();

  vchost::ScriptResult updated = Call(link, "eUDL");
  ASSERT_EQ(updated.code, kSuccess) << updated.message;
  EXPECT_EQ(StateRequests("U1"), 1) << "checked now, not queued";
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), ResourceOf(link)->GetStamp());
  EXPECT_NE(LinkOf(link)->GetResourceStamp(), before) << "the link took the new stamp";
  EXPECT_EQ(utils_->GetLinkStatus(UIDRef(document_, link)), ILinkUtils::kLinkNormal);
  // Read after the requests were counted, so what this fetch may ask of the service does not add
  // to the count above.
  EXPECT_EQ(ContentOf(link), "new rendition of U1");
  EXPECT_EQ(Steps(), steps + 1) << "one undo step";

  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(LinkOf(link)->GetResourceStamp(), before) << "undo gives back the stamp of the content before";
}

TEST_F(ScriptLinkServiceTest, AnUpdateFailsForWhatTheCheckFinds) {
  const struct {
    const char* what;
    bool deleted;
    int status;  // of every state request, when not deleted
    // The two findings give different codes: 35842 for an asset that is gone and 259 for a request
    // refused with 403.
    ErrorCode code;
  } cases[] = {{"deleted at the service", true, 0, 35842}, {"refused by the service", false, 403, 259}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string id = test.deleted ? "D1" : "F1";
    const UID link = Place(id);
    const WideString before = LinkOf(link)->GetResourceStamp();
    if (test.deleted) {
      ASSERT_TRUE(simulator_.RemoveAsset(id));
    } else {
      korvex_sim::Fault refusal;
      // For F1 this is "/api/v4/media/F1/", which covers the state request and whatever lies below
      // that path.
      refusal.pathPrefix = "/api/v4/media/" + id + "/";
      refusal.status = test.status;
      refusal.times = -1;
      ASSERT_NE(simulator_.AddFault(refusal), 0u);
    }
    const int32 steps = Steps();
    vchost::ScriptResult refused = Call(link, "eUDL");
    EXPECT_EQ(refused.code, test.code) << refused.message;
    // The failed update leaves its mark on the resource's state only; the link's stamp and the
    // undo history stay as they were, so there is nothing to undo.
    EXPECT_NE(ResourceOf(link)->GetState(), ILinkResource::kAvailable) << "the check's finding is kept";
    EXPECT_EQ(LinkOf(link)->GetResourceStamp(), before);
    EXPECT_EQ(Steps(), steps);
    simulator_.ClearFaults();
  }
}

TEST_F(ScriptLinkServiceTest, ARelinkToWhatNoProviderServesChangesNothing) {
  const UID link = Place("K1");
  const UID resource = LinkOf(link)->GetResource();
  const WideString stamp = LinkOf(link)->GetResourceStamp();
  const int32 steps = Steps();
  // The texts cover input without a scheme, an empty one, schemes that no provider serves, a space
  // in the host and a missing host. All of them must be refused before the document changes.
  for (const char* text : {"garbage", "", "file:///etc/passwd", "ftp://127.0.0.1/a.png", "mailto:a@example.org",
                           "http://exa mple.org/a.png", "http:///a.png"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    vchost::ScriptResult refused = Call(link, "eRDL", {{Code("to  "), Text(text)}});
    EXPECT_EQ(refused.code, kScriptInvalidParameterError) << refused.message;
    EXPECT_EQ(LinkOf(link)->GetResource(), resource);
    EXPECT_EQ(LinkOf(link)->GetResourceStamp(), stamp);
    // One resource, the placed one: a refused relink must not leave behind a resource made for the
    // new address.
    EXPECT_EQ(manager_->GetResourceCount(), 1);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(utils_->GetLinkStatus(UIDRef(document_, link)), ILinkUtils::kLinkNormal);
  }
}

TEST_F(ScriptLinkServiceTest, ARelinkAsksTheServiceOnce) {
  const UID link = Place("R1");
  PutAsset("R2");
  // Placing R1 made requests of its own; from here the journal holds only what the relink asks.
  simulator_.ClearJournal();
  vchost::ScriptResult relinked = Call(link, "eRDL", {{Code("to  "), Text(URIOf("R2"))}});
  ASSERT_EQ(relinked.code, kSuccess) << relinked.message;
  // The relink both creates the new resource and brings its link up to date, but one state request
  // has to be enough for the two.
  EXPECT_EQ(StateRequests("R2"), 1);
  EXPECT_EQ(ResourceOf(link)->GetURI(), URI(WideString(URIOf("R2"))));
  EXPECT_EQ(utils_->GetLinkStatus(UIDRef(document_, link)), ILinkUtils::kLinkNormal);
  EXPECT_EQ(ContentOf(link), "rendition of R2");
}

TEST_F(ScriptLinkServiceTest, AnEmbeddedLinkIsLeftAloneByScriptVersion) {
  // An embedded link refuses both methods with 35867 from the CS4 version on. With the CS3 version
  // a relink succeeds without doing anything, while an update really goes ahead. That case stands
  // last, because it changes the link and the others need it still out of date.
  const struct {
    const char* method;
    ScriptInfo::ScriptVersion version;
    ErrorCode code;
    bool changes;  // the method went on and updated or relinked the link
  } cases[] = {
      {"eRDL", ScriptInfo::kCS3ScriptVersion, kSuccess, false},
      {"eRDL", ScriptInfo::kCS4ScriptVersion, 35867, false},
      {"eRDL", ScriptInfo::kCurrentScriptVersion, 35867, false},
      {"eUDL", ScriptInfo::kCS4ScriptVersion, 35867, false},
      {"eUDL", ScriptInfo::kCurrentScriptVersion, 35867, false},
      {"eUDL", ScriptInfo::kCS3ScriptVersion, kSuccess, true},
  };
  const UID link = Place("E1");
  PutAsset("E2");
  LinkOf(link)->SetStoredState(ILink::kContentEmbedded);
  // Changed at the service, so that an update that goes on makes a step.
  ASSERT_TRUE(simulator_.ChangeAsset("E1", [](korvex_sim::Asset& asset) { asset.dateModified = "2024-06-02T08:30:00Z"; }));
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.method) + " of version " + std::to_string(test.version));
    const UID resource = LinkOf(link)->GetResource();
    const int32 steps = Steps();
    vchost::Scripting::Parameters parameters;
    if (std::string(test.method) == "eRDL") parameters.push_back({Code("to  "), Text(URIOf("E2"))});
    // Call takes an array of five characters by reference and the table holds pointers, so the
    // code is copied into an array first.
    const char code[5] = {test.method[0], test.method[1], test.method[2], test.method[3], '\0'};
    vchost::ScriptResult result = Call(link, code, parameters, test.version);
    EXPECT_EQ(result.code, test.code) << result.message;
    // Holds for the update that goes ahead as well: it renews the link but leaves it on the same
    // resource, and only a relink to E2 would give it another.
    EXPECT_EQ(LinkOf(link)->GetResource(), resource);
    // The CS3 relink returns kSuccess too, so the code alone does not tell whether something was
    // done; the number of undo steps does.
    EXPECT_EQ(Steps(), steps + (test.changes ? 1 : 0));
  }
}

}  // namespace
}  // namespace scripting_test
