/*
 * Builds a host session with one document and a Links panel that shows only the Korvex column,
 * then lets tests fill the document and read the panel back. Setup chooses the column before it
 * creates the panel, then keeps the column's index for later cell lookups. A test typically
 * creates a resource, links it, and finds its row by the two UIDs. The link helpers answer with an
 * invalid UID when the document offers no link manager, while a missing resource, row or switch
 * record is reported as a test failure.
 */
#include "LinksPanelHostTest.h"

#include "IKorvexFacade.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResourceInfo.h"
#include "ILinksPanelPrefs.h"
#include "PMString.h"
#include "Preferences.h"
#include "URI.h"
#include "UtilsBoss.h"

void LinksPanelHostTest::SetUp() {
  HostTest::SetUp();
  // PlugInsFolder() returns this member, which is empty until here, so it is filled before
  // StartSession().
  plugInsFolder_ = MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnector.so"),
                                      vctest::TestPlugIn("switch-stand-in", "SwitchStandInPlugIn.so"),
                                      vctest::TestPlugIn("good", "TestPlugIn.so")});
  StartSession();
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  ASSERT_EQ(facade->SetAccountURL(WideString("https://account.korvex.test/")), kSuccess);
  document_ = session().NewDocument();
  ASSERT_TRUE(document_.IsValid());
  // Without the UI plug-in nothing puts the Korvex column among the shown
  // ones: the test shows it alone, as a user can. (The host's own columns
  // would make every resource's handler, which reads the resource's
  // information again over what a test set.)
  {
    InterfacePtr<ILinksPanelPrefs> prefs(QuerySessionPreferences<ILinksPanelPrefs>());
    ASSERT_TRUE(prefs);
    const LinksPanelInfoEntry korvex = prefs->GetNthAvailableEntry(prefs->FindAvailableEntry(PMString("kLinkInfoKorvex")));
    ASSERT_FALSE(korvex.IsEmpty()) << "no Korvex column on offer";
    prefs->SetPanelColumns({korvex});
  }
  panel_ = std::make_unique<vchost::LinksPanel>(document());
  // KorvexCell() uses this index on each row's cells. A negative one must stop the setup, because
  // cast to size_t it would become a huge index and at() would throw.
  korvexColumn_ = panel_->FindColumn("kLinkInfoKorvex");
  ASSERT_GE(korvexColumn_, 0) << "the Links panel has no Korvex column";
}

void LinksPanelHostTest::TearDown() {
  // The panel was built on the document's database, so it is released before the base class tears
  // the host down.
  panel_.reset();
  HostTest::TearDown();
}

UID LinksPanelHostTest::CreateResource(const std::string& name, const ResourceSetting& setting) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  std::string uri;
  std::string stamp;
  // The kind decides the URI's form: an asset named "a1" gets ".../media/a1/?versions=0". Only a
  // workflow resource gets a stamp, the other two keep an empty one.
  switch (setting.kind) {
    case ResourceSetting::Kind::kAsset:
      uri = "https://dam.example.test/api/v4/media/" + name + "/?versions=0";
      break;
    case ResourceSetting::Kind::kWorkflow:
      uri = "https://dam.example.test/workflow/asset/J1/" + name + "/" + name + ".indd";
      stamp = "http korvex wf 7 {\"Data\":{\"Version\":\"7\",\"Name\":\"" + name +
              ".indd\",\"HighURL\":\"https://dam.example.test/files/" + name + ".indd\"}}";
      break;
    case ResourceSetting::Kind::kWeb:
      uri = "https://www.example.test/images/" + name + ".png";
      break;
  }
  const UID uid = manager ? manager->CreateResource(URI(WideString(uri))) : kInvalidUID;
  InterfacePtr<ILinkResource> resource(document(), uid, UseDefaultIID());
  InterfacePtr<ILinkResourceInfo> info(document(), uid, UseDefaultIID());
  if (!resource || !info) {
    ADD_FAILURE() << "no Korvex resource for " << uri;
    return kInvalidUID;
  }
  // The order matters: the stamp must be set before the information is read from the resource, and
  // the setting's values come after that reading so that it cannot replace them.
  resource->SetStamp(WideString(stamp));
  info->ReadFromResource();
  // For the other kinds the resolution stays as ReadFromResource() left it, and setting.resolution
  // has no effect.
  if (setting.kind == ResourceSetting::Kind::kAsset) info->SetResolution(setting.resolution);
  info->SetAuthenticated(setting.authenticated);
  info->SetAuthorized(setting.authorized);
  resource->SetState(setting.state);
  resource->SetSecondaryState(setting.secondaryState);
  return uid;
}

UID LinksPanelHostTest::PlaceResource(const std::string& name, const ResourceSetting& setting) {
  const UID resource = CreateResource(name, setting);
  // The new link's UID is dropped here; a test that needs it asks LinkOf() with the returned
  // resource.
  CreateLink(resource);
  return resource;
}

UID LinksPanelHostTest::LinkOf(UID resource) const {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  UIDList links(document());
  if (manager) manager->GetLinksOfResource(resource, links);
  return links.IsEmpty() ? kInvalidUID : links[0];
}

UID LinksPanelHostTest::CreateLink(UID resource) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  return manager ? manager->CreateLink(resource) : kInvalidUID;
}

UID LinksPanelHostTest::CreateNestedLink(UID parent, UID resource) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  return manager ? manager->CreateNestedLink(parent, resource) : kInvalidUID;
}

// Both UIDs are compared because one resource can have several links, each with its own row. After
// a miss the test goes on with a default cell.
vchost::LinksPanelCell LinksPanelHostTest::KorvexCell(UID link, UID resource) {
  for (const vchost::LinksPanelRow& row : panel_->Rows()) {
    if (row.link == link && row.resource == resource) return row.cells.at(static_cast<std::size_t>(korvexColumn_));
  }
  ADD_FAILURE() << "the panel shows no row for link " << link << " and resource " << resource;
  return {};
}

std::vector<SwitchRequest> LinksPanelHostTest::SwitchRequests() {
  InterfacePtr<ISwitchRecord> record(UtilsBoss::QueryUtils<ISwitchRecord>());
  if (!record) {
    ADD_FAILURE() << "the switch stand-ins are not loaded";
    return {};
  }
  return record->Requests();
}

std::string LinksPanelHostTest::Translated(const char* key) {
  PMString text(key);
  text.Translate();
  return text.GetUTF8String();
}

std::string LinksPanelHostTest::Numbered(const char* prefix, int number) {
  std::string text(prefix);
  text.append(std::to_string(number));
  return text;
}
