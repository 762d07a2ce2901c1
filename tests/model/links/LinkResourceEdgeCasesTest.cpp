// The handler's edge cases: what a failed or refused download leaves behind,
// a URI that does not verify, the download answer without a file URL, the
// temporary files used when there is no asset cache, and the leftovers of a
// download whose process died.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "LinkHandlerHostTest.h"
#include "StreamUtil.h"
#include "vctest/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class LinkResourceEdgeCasesTest : public LinkHandlerHostTest {
 protected:
  std::string NginxDirectives() const override {
    return "location = /twice { return 302 /once; }\n"
           "location = /once { return 302 /target.bin; }\n"
           "location /api/v4/media/ { default_type application/json; return 200 '{\"url\":\"nothing here\"}'; }\n";
  }
  // nginx writes its access log after the answer has gone out, so a request
  // is looked for until it shows up.
  bool Logged(const std::string& path) {
    const auto found = [&](const std::string& log) { return log.find(path) != std::string::npos; };
    return found(nginx().logWhen("logs/access.log", found));
  }
};

TEST_F(LinkResourceEdgeCasesTest, TwoRedirectsFailTheDownloadAndOneIsFollowed) {
  nginx().writeDocument("target.bin", "target content");
  ErrorCode result = kSuccess;
  EnsureLocal(Resource(nginx().url() + "/twice"), &result);
  EXPECT_EQ(result, kFailure);
  EXPECT_TRUE(CacheFiles().empty()) << "a failed download leaves nothing in the cache";

  const IDFile file = EnsureLocal(Resource(nginx().url() + "/once"), &result);
  ASSERT_EQ(result, kSuccess);
  EXPECT_EQ(vctest::TempFolder::readFile(file.GetPath()), "target content");
}

TEST_F(LinkResourceEdgeCasesTest, ANotFoundAnswerLeavesNoFile) {
  const UIDRef resource = Resource(nginx().url() + "/missing.jpg");
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  ASSERT_TRUE(handler);
  EXPECT_EQ(InterfacePtr<IPMStream>(handler->CreateResourceReadStream(resource, URIOf(resource))), nullptr);
  vctest::TempFolder target;
  IDFile copy(target.child("copy.jpg"));
  EXPECT_EQ(handler->CopyToFile(resource, URIOf(resource), copy), kFailure);
  EXPECT_FALSE(fs::exists(copy.GetPath()));
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(LinkResourceEdgeCasesTest, ADownloadAnswerWithoutAFileURLFailsAndWritesNothing) {
  SetLinkPreference(1);
  const UIDRef resource = Resource(nginx().url() + "/v4/media/B1/photo.jpg");
  ErrorCode result = kSuccess;
  EnsureLocal(resource, &result);
  EXPECT_EQ(result, kFailure);
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  vctest::TempFolder target;
  IDFile copy(target.child("copy.jpg"));
  EXPECT_EQ(handler->CopyToFile(resource, URIOf(resource), copy), kFailure);
  EXPECT_FALSE(fs::exists(copy.GetPath()));
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_TRUE(Logged("/api/v4/media/B1/download/?type=original")) << "the download answer was asked for";
}

TEST_F(LinkResourceEdgeCasesTest, AURIThatDoesNotVerifyIsNotValidAndIsNeverFetched) {
  nginx().writeDocument("plain.bin", "plain content");
  URI uri(WideString(nginx().url() + "/plain.bin"));
  uri.SetComponent(URI::kFragment, WideString("a b"));
  ASSERT_FALSE(uri.IsValid());
  InterfacePtr<ILinkManager> manager(document(), document()->GetRootUID(), UseDefaultIID());
  const UIDRef resource(document(), manager->CreateResource(uri));
  InterfacePtr<ILinkResourceHandler> handler = HandlerOf(resource);
  ASSERT_TRUE(handler);
  EXPECT_FALSE(handler->CanReadResource(resource, uri));
  EXPECT_FALSE(handler->CanCopyToFile(resource, uri));
  EXPECT_EQ(InterfacePtr<IPMStream>(handler->CreateResourceReadStream(resource, uri)), nullptr);
  vctest::TempFolder target;
  IDFile copy(target.child("copy.bin"));
  EXPECT_EQ(handler->CopyToFile(resource, uri, copy), kFailure);
  EXPECT_TRUE(handler->GetResourceDataType(resource, uri).IsEmpty());
  // A blank in a URI is encoded differently by each client, so such a URI
  // is never fetched, not even to make its content available.
  EXPECT_FALSE(handler->IsResourceURIValid(resource, uri));
  IDFile file;
  EXPECT_EQ(handler->EnsureLocalFile(resource, uri, file), kFailure);
  EXPECT_FALSE(Logged("/plain.bin")) << "the content was never asked for";
}

// Without a usable cache folder the handler downloads into temporary files
// of its own, tagged with the stamp of the state they hold.
class HandlerWithoutCacheTest : public LinkHandlerHostTest {
 protected:
  void PrepareHome() override {
    // A file where the cache folder's parent belongs: no cache, for root too.
    fs::create_directories(home().LocalAppDataFolder());
    std::ofstream(home().LocalAppDataFolder() / "VarnelConnector") << "not a folder";
  }

  int WebRequests() const {
    int count = 0;
    for (const korvex_sim::JournalEntry& entry : Journal()) count += entry.path == "/web/picture.jpg" ? 1 : 0;
    return count;
  }

  void PutPicture(const std::string& content) {
    korvex_sim::WebResource picture;
    picture.path = "/web/picture.jpg";
    picture.content = content;
    ASSERT_TRUE(simulator().PutWebResource(picture));
  }

  void SetStamp(const UIDRef& resource, const std::string& stamp) {
    InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
    object->SetStamp(WideString(stamp));
  }
};

TEST_F(HandlerWithoutCacheTest, AMatchingTemporaryFileIsReusedWithoutDownload) {
  PutPicture("first picture");
  const UIDRef resource = Resource(simulator().HttpBaseURL() + "/web/picture.jpg", "http web 10 13");
  const IDFile first = EnsureLocal(resource);
  ASSERT_TRUE(first.HasPath());
  EXPECT_TRUE(first.GetFileName().starts_with("VCHTTP")) << first.GetPath();
  EXPECT_TRUE(first.GetFileName().ends_with(".jpg")) << first.GetPath();
  EXPECT_EQ(vctest::TempFolder::readFile(first.GetPath()), "first picture");
  EXPECT_EQ(WebRequests(), 1);

  const IDFile again = EnsureLocal(resource);
  EXPECT_EQ(again, first);
  EXPECT_EQ(WebRequests(), 1) << "the file of the same state is served again";

  // A new state reuses the file no stream holds open.
  PutPicture("second picture");
  SetStamp(resource, "http web 20 14");
  const IDFile second = EnsureLocal(resource);
  EXPECT_EQ(second, first);
  EXPECT_EQ(vctest::TempFolder::readFile(second.GetPath()), "second picture");
  EXPECT_EQ(WebRequests(), 2);

  // A file a stream still reads is never overwritten: a new one is made.
  InterfacePtr<IPMStream> reading(StreamUtil::CreateFileStreamReadLazy(second));
  ASSERT_EQ(reading->Open(), kSuccess);
  SetStamp(resource, "http web 30 14");
  const IDFile third = EnsureLocal(resource);
  EXPECT_NE(third, second);
  EXPECT_EQ(WebRequests(), 3);
}

TEST_F(HandlerWithoutCacheTest, AFailedDownloadIntoAReusedFileNeverServesItsEarlierState) {
  PutPicture("state one");
  const UIDRef resource = Resource(simulator().HttpBaseURL() + "/web/picture.jpg", "http web 1 9");
  ASSERT_TRUE(EnsureLocal(resource).HasPath());
  ASSERT_TRUE(simulator().RemoveWebResource("/web/picture.jpg"));
  SetStamp(resource, "http web 2 9");
  ErrorCode result = kSuccess;
  EnsureLocal(resource, &result);
  EXPECT_EQ(result, kFailure);

  // Back at the first state, the file is not taken for it: it is fetched again.
  SetStamp(resource, "http web 1 9");
  const int before = WebRequests();
  EnsureLocal(resource, &result);
  EXPECT_EQ(result, kFailure);
  EXPECT_EQ(WebRequests(), before + 1);
}

TEST_F(HandlerWithoutCacheTest, TemporaryFilesGoWithTheirHandler) {
  PutPicture("short lived");
  const IDFile file = EnsureLocal(Resource(simulator().HttpBaseURL() + "/web/picture.jpg", "http web 1 11"));
  ASSERT_TRUE(file.HasPath());
  NewDocument();  // closes the document, and with it the resource's handler
  EXPECT_FALSE(fs::exists(file.GetPath()));
}

// Start-up removes the partial files of downloads whose process died, and
// keeps one a running download still holds.
class AbandonedDownloadStartupTest : public LinkHandlerHostTest {
 protected:
  void PrepareHome() override {
    fs::create_directories(CacheFolder());
    std::ofstream(CacheFolder() / ".VCHTTP-dead01.part") << "partial";
    std::ofstream(CacheFolder() / ".VCHTTP-live01.part") << "running";
    std::ofstream(CacheFolder() / "korvex-0-high-A-photo.jpg") << "cached";
    held_ = ::open((CacheFolder() / ".VCHTTP-live01.part").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held_, 0);
    ASSERT_EQ(::flock(held_, LOCK_EX), 0);
  }
  void TearDown() override {
    if (held_ >= 0) ::close(held_);
    LinkHandlerHostTest::TearDown();
  }
  int held_ = -1;
};

TEST_F(AbandonedDownloadStartupTest, RemovesOnlyTheFilesOfDeadDownloads) {
  EXPECT_FALSE(fs::exists(CacheFolder() / ".VCHTTP-dead01.part"));
  EXPECT_TRUE(fs::exists(CacheFolder() / ".VCHTTP-live01.part"));
  EXPECT_TRUE(fs::exists(CacheFolder() / "korvex-0-high-A-photo.jpg"));
}

}  // namespace
