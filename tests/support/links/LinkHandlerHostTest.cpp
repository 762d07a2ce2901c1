/*
 * Starts the Korvex simulator and an nginx, opens a host session signed in to the simulator, and
 * gives a test one document to put link resources in. PutAsset yields a URI, Resource turns a URI
 * into a UIDRef, and HandlerOf, URIOf and EnsureLocal work from that UIDRef. Both servers come up
 * before the session and go down after HostTest::TearDown. The remaining helpers process
 * preference commands or read what lands in the sandboxed home, namely cache files and the
 * download log.
 */
#include "LinkHandlerHostTest.h"

#include <algorithm>
#include <stdexcept>

#include <curl/curl.h>

#include "CmdUtils.h"
#include "IDataBase.h"
#include "IHTTPLinkPrefs.h"
#include "IHTTPLogPrefs.h"
#include "IKorvexFacade.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "vctest/TempFolder.h"
#include "vctest/StampTime.h"

namespace fs = std::filesystem;

// A failed ASSERT leaves only the function it stands in. GoogleTest then skips the test body but
// still runs TearDown, so TearDown has to cope with a half-finished set-up.
void LinkHandlerHostTest::SetUp() {
  // Keeps libcurl, and the TLS libraries it brings, loaded for the whole
  // process: the plug-in that loads them is unloaded at the end of every
  // session, and LeakSanitizer trips over the thread-local storage that such
  // an unloaded library leaves behind on the main thread.
  ASSERT_NE(curl_version_info(CURLVERSION_NOW), nullptr);
  HostTest::SetUp();
  std::string error;
  ASSERT_TRUE(simulator_.Start(korvex_sim::SimulatorOptions{}, &error)) << error;
  tokens_ = simulator_.IssueTokens();
  vctest::NginxServer::Options options;
  options.serverDirectives = NginxDirectives();
  nginx_ = std::make_unique<vctest::NginxServer>(options);
  // Called between the base set-up, which provides the home, and StartSession, so an override can
  // place files that the session will find when it starts.
  PrepareHome();
  StartSession();
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  ASSERT_TRUE(facade);
  // The slash is added here because PutAsset appends "/v4/media/..." to the same base URL and so
  // relies on HttpBaseURL having none at its end.
  ASSERT_EQ(facade->SetAccountURL(WideString(simulator_.HttpBaseURL() + "/")), kSuccess);
  ASSERT_EQ(facade->SetAccessToken(WideString(tokens_.accessToken)), kSuccess);
  ASSERT_EQ(facade->SetRefreshToken(WideString(tokens_.refreshToken)), kSuccess);
  NewDocument();
}

void LinkHandlerHostTest::TearDown() {
  // HasSession is asked first because SetUp may have failed before StartSession, and session() is
  // needed to close the document.
  if (HasSession() && document_.IsValid()) session().CloseDocument(document_.GetDataBase());
  HostTest::TearDown();
  nginx_.reset();
  simulator_.Stop();
}

void LinkHandlerHostTest::NewDocument() {
  // Closes the fixture's previous document first, so calling this again in a test replaces the
  // document. UIDRefs made in the old one must not be used afterwards.
  if (document_.IsValid()) session().CloseDocument(document_.GetDataBase());
  document_ = session().NewDocument();
  ASSERT_TRUE(document_.IsValid());
}

// On failure this records a test failure and returns an empty UIDRef instead of stopping the test,
// since ASSERT macros cannot be used in a function that returns a value.
UIDRef LinkHandlerHostTest::Resource(const std::string& uri, const std::string& stamp) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  if (!manager) {
    ADD_FAILURE() << "the document has no link manager";
    return UIDRef();
  }
  const UID uid = manager->CreateResource(URI(WideString(uri)));
  InterfacePtr<ILinkResource> resource(document(), uid, UseDefaultIID());
  if (!resource) {
    ADD_FAILURE() << "no resource for " << uri;
    return UIDRef();
  }
  resource->SetStamp(WideString(stamp));
  // As a state check gives it with the stamp: the cache names content by it.
  resource->SetModificationTime(IDTime(vctest::StampModificationTime(stamp)));
  return UIDRef(document(), uid);
}

InterfacePtr<ILinkResourceHandler> LinkHandlerHostTest::HandlerOf(const UIDRef& resource) {
  InterfacePtr<ILinkManager> manager(document_, UseDefaultIID());
  // A missing manager ends up as a null handler, so the one EXPECT below reports both failures.
  InterfacePtr<ILinkResourceHandler> handler(manager ? manager->QueryResourceHandler(resource.GetUID()) : nullptr);
  EXPECT_TRUE(handler) << "no handler for resource " << resource.GetUID();
  return handler;
}

URI LinkHandlerHostTest::URIOf(const UIDRef& resource) {
  InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
  return object ? object->GetURI() : URI();
}

// A missing handler counts as kFailure. The file is passed on only with kSuccess, so a path the
// handler filled in before failing does not reach the test; `result`, when given, receives the
// code in either case.
IDFile LinkHandlerHostTest::EnsureLocal(const UIDRef& resource, ErrorCode* result) {
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  IDFile file;
  const ErrorCode code = handler ? handler->EnsureLocalFile(resource, URIOf(resource), file) : kFailure;
  if (result != nullptr) *result = code;
  return code == kSuccess ? file : IDFile();
}

void LinkHandlerHostTest::SetLinkPreference(int32 resolution) {
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLinkPrefsCmdBoss));
  InterfacePtr<IHTTPLinkPrefs> value(command, UseDefaultIID());
  ASSERT_TRUE(value);
  value->SetLinkResolution(resolution);
  ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
}

void LinkHandlerHostTest::SetHTTPLogging(bool on) {
  // The download log is read from this folder, and a fresh home need not contain it yet.
  fs::create_directories(home().DocumentsFolder());
  InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kHTTPLogPrefsCmdBoss));
  InterfacePtr<IHTTPLogPrefs> value(command, UseDefaultIID());
  ASSERT_TRUE(value);
  value->SetHTTPLogging(on ? kTrue : kFalse);
  ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
}

std::string LinkHandlerHostTest::PutAsset(const std::string& id, const std::string& fileName,
                                          const std::string& original) {
  korvex_sim::Asset asset;
  asset.id = id;
  asset.name = fileName;
  asset.original = original;
  asset.lowResolution = "low:" + id;
  // Takes what follows the last dot: "photo.tar.gz" gives "gz". Without a dot, rfind returns npos,
  // npos + 1 wraps to 0, and the whole name becomes the extension.
  asset.extension = fileName.substr(fileName.rfind('.') + 1);
  EXPECT_TRUE(simulator_.PutAsset(asset));
  return simulator_.HttpBaseURL() + "/v4/media/" + id + "/" + fileName;
}

fs::path LinkHandlerHostTest::CacheFolder() const {
  return home().LocalAppDataFolder() / "VarnelConnector" / "Cache";
}

std::vector<std::string> LinkHandlerHostTest::CacheFiles() const {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code overload yields an end iterator when the folder cannot be opened, so a cache
  // that was never created reads as an empty list instead of throwing.
  for (const auto& entry : fs::directory_iterator(CacheFolder(), error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting lets tests compare the result with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string LinkHandlerHostTest::DownloadLog() const {
  return vctest::TempFolder::readFile(home().DocumentsFolder() / "VCHTTPDownload.log");
}
