/*
 * Drives the host's link, import and cache interfaces in this process to build a document that a
 * separate vchost process can then read. BeginDocument comes first, because the placing methods,
 * the cache writers, SetSize and ChangeResource work on document_. A Placed hands the ids on to
 * the methods that alter the resource or fill its cache file. SaveAndQuit closes that phase and
 * clears document_; its path can then go to Run, which uses the same plug-ins and home.
 */
#include "PreflightDocument.h"

#include <fstream>

#include "IDataBase.h"
#include "IHTTPLinkResourceCache.h"
#include "IImportProvider.h"
#include "ISelectionUtils.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "WideString.h"
#include "vctest/StampTime.h"

void PreflightDocumentTest::SetUp() {
  HostTest::SetUp();
  // Set before BeginDocument starts a session: PlugInsFolder() returns this field, and Run passes
  // it to vchost.
  plugInsFolder_ = MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnector.so"),
                                      vctest::ProductPlugIn("VarnelConnectorUI.so"),
                                      vctest::TestPlugIn("link-factory", "TestLinkFactoryPlugIn.so")});
}

void PreflightDocumentTest::BeginDocument() {
  StartSession();
  document_ = session().NewDocument();
  ASSERT_TRUE(document_.IsValid());
}

PreflightDocumentTest::Placed PreflightDocumentTest::Place(const std::string& uri, const std::string& stamp, int32 state,
                                                           uint64 size) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  if (!manager) {
    // ADD_FAILURE, because googletest's ASSERT macros cannot stand in a function that returns a
    // value. The caller gets kInvalidUID for both ids and carries on.
    ADD_FAILURE() << "the document has no link manager";
    return {};
  }
  Placed placed;
  placed.resource = manager->CreateResource(URI(WideString(uri)));
  InterfacePtr<ILinkResource> resource(document_.GetDataBase(), placed.resource, UseDefaultIID());
  if (!resource) {
    ADD_FAILURE() << "no resource for " << uri;
    return {};
  }
  resource->SetStamp(WideString(stamp));
  // As a state check gives it with the stamp: the cache names content by it.
  resource->SetModificationTime(IDTime(vctest::StampModificationTime(stamp)));
  resource->SetState(static_cast<ILinkResource::ResourceState>(state));
  resource->SetSize(size);
  // Created last, when the resource already holds its stamp, time, state and size; ChangeResource
  // relies on altering the stamp after this point.
  placed.link = manager->CreateLink(placed.resource);
  return placed;
}

std::string PreflightDocumentTest::AssetStamp(const std::string& id, bool low, const std::string& time) {
  // With id "A1" and low true this begins "http korvex low ", then the time and 12; the JSON names
  // A1.jpg. A high stamp differs in that one word, so LowURL is there in both.
  return std::string("http korvex ") + (low ? "low " : "high ") + time + " 12 {\"Data\":{\"LowURL\":\"https://dam.test/r/" +
         id + ".jpg\",\"HighExt\":\"tif\"}}";
}

PreflightDocumentTest::Placed PreflightDocumentTest::PlaceAsset(const std::string& id, const std::string& name, bool low,
                                                                int32 state, uint64 size) {
  return Place("https://dam.test/v4/media/" + id + "/" + name, AssetStamp(id, low), state, size);
}

PreflightDocumentTest::Placed PreflightDocumentTest::PlaceLocalFile(const std::string& name, const std::string& content) {
  const std::string uri = "vctest://" + home().folder().writeFile(name, content).string();
  InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
  InterfacePtr<IImportProvider> provider(utilities ? utilities->QueryImportProvider<IImportProvider>() : nullptr);
  IImportProvider::Placed placed;
  if (!provider || !provider->ImportURIAndReport(URI(WideString(uri)), document_.GetDataBase(), kFalse, 1, 0, 0, 0, placed)) {
    ADD_FAILURE() << "could not place " << uri;
    return {};
  }
  return Placed{placed.link, placed.resource};
}

namespace {

void WriteCacheFile(IDataBase* document, UID uid, const std::string& content, bool rendition) {
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  InterfacePtr<ILinkResource> resource(document, uid, UseDefaultIID());
  InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
  ASSERT_TRUE(cache && resource && info);
  // The resolution read next must be the resource's own, so info is filled first unless it already
  // describes an HTTP resource.
  if (!info->IsHTTP()) info->ReadFromResource();
  const int32 resolution = info->GetResolution();
  // The switch lasts just for the naming call: the old value goes back before the assertion on
  // `named`, whose early return would otherwise leave the low resolution in force.
  if (rendition) info->SetResolution(ILinkResourceInfo::kResolutionLow);
  IDFile file;
  const bool named = cache->GetCacheFile(resource.get(), file);
  info->SetResolution(resolution);
  ASSERT_TRUE(named) << "no cache file name for resource " << uid;
  std::ofstream out(file.GetPath(), std::ios::binary);
  out << content;
  ASSERT_TRUE(out.good()) << file.GetPath();
}

}  // namespace

void PreflightDocumentTest::PutInCache(UID resource, const std::string& content) {
  WriteCacheFile(document_.GetDataBase(), resource, content, false);
}

void PreflightDocumentTest::PutRenditionInCache(UID resource, const std::string& content) {
  WriteCacheFile(document_.GetDataBase(), resource, content, true);
}

void PreflightDocumentTest::SetSize(UID uid, uint64 size) {
  InterfacePtr<ILinkResource> resource(document_.GetDataBase(), uid, UseDefaultIID());
  ASSERT_TRUE(resource);
  resource->SetSize(size);
}

void PreflightDocumentTest::ChangeResource(UID uid) {
  InterfacePtr<ILinkResource> resource(document_.GetDataBase(), uid, UseDefaultIID());
  ASSERT_TRUE(resource);
  const std::string stamp = resource->GetStamp().GetSystemString();
  // A later modification time in the stamp: another version of the asset.
  const std::size_t time = stamp.find("133000000000000000");
  // Works for a stamp with AssetStamp's default time; one placed with another time fails here,
  // before replace could throw on npos.
  ASSERT_NE(time, std::string::npos) << stamp;
  // Both times have 18 digits, so the rest of the stamp keeps its place. The modification time and
  // state set by Place are left as they were.
  resource->SetStamp(WideString(std::string(stamp).replace(time, 18, "133000000999000000")));
}

std::string PreflightDocumentTest::SaveAndQuit(const std::string& name) {
  const std::string path = (home().path() / (name + ".vcdoc")).string();
  std::string error;
  // A failed save is reported but does not stop the steps after it, so the session still ends.
  // document_ is cleared before QuitSession, so no reference to the closed document is kept.
  EXPECT_EQ(session().SaveDocument(document_.GetDataBase(), path, error), kSuccess) << error;
  session().CloseDocument(document_.GetDataBase());
  document_ = UIDRef();
  QuitSession();
  return path;
}

vctest::VchostResult PreflightDocumentTest::Run(const std::vector<std::string>& arguments) const {
  std::vector<std::string> withPlugIns{"--plugins", plugInsFolder_};
  withPlugIns.insert(withPlugIns.end(), arguments.begin(), arguments.end());
  return vctest::RunVchost(withPlugIns, home().path().string());
}
