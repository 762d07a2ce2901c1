// The asset cache as the host session has it: the real plug-in, the real
// properties object and real link resources, in a sandboxed home.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "FileUtils.h"
#include "HostFixture.h"
#include "IHTTPLinkResourceCache.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "vctest/ScopedWorkingFolder.h"
#include "vctest/TempFolder.h"

namespace {

// Each test runs against a started session. The tests change a setting through properties_ and
// then call cache_ to take it up, with UseConfiguredFolder for the folder and ApplySizeLimit for
// the limit.
class CacheSessionTest : public vctest::HostTest {
 protected:
  // The order matters: the base fixture sets up first, then the session starts, and only then can
  // the two interfaces be asked of it. A fatal failure here makes the test framework skip the test
  // body, so the tests use both pointers without checking them again.
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    cache_ = InterfacePtr<IHTTPLinkResourceCache>(GetExecutionContextSession(), UseDefaultIID());
    properties_ = InterfacePtr<IVCProperties>(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(cache_);
    ASSERT_TRUE(properties_);
  }
  // The pointers are released first, so that the fixture holds no reference to session objects
  // while the base class tears down.
  void TearDown() override {
    cache_.reset();
    properties_.reset();
    HostTest::TearDown();
  }
  // Where the cache goes when no other folder is configured: the two fixed levels below the local
  // application data folder of the test's home.
  std::filesystem::path DefaultFolder() const { return home().LocalAppDataFolder() / "VarnelConnector" / "Cache"; }

  InterfacePtr<IHTTPLinkResourceCache> cache_;
  InterfacePtr<IVCProperties> properties_;
};

// Nothing here asks for a folder: starting the session in SetUp is enough to create it and put it
// in use.
TEST_F(CacheSessionTest, StartUpPreparesTheDefaultFolder) {
  EXPECT_TRUE(cache_->IsInitialized());
  EXPECT_EQ(cache_->GetFolder().GetPath(), DefaultFolder().string());
  EXPECT_TRUE(std::filesystem::is_directory(DefaultFolder()));
  uint64 folderSize = 0;
  // The size in bytes is the return value; the argument receives a second figure, which this test
  // does not look at.
  EXPECT_EQ(cache_->GetSize(folderSize), 0u);
  EXPECT_FALSE(cache_->HasContents());
}

// A refused setting must leave the cache working in the folder it had, and must say why. The good
// folder comes last, on the same cache object, to show that earlier refusals do not stick.
TEST_F(CacheSessionTest, ConfiguredFolderIsUsedOnlyWhenTheCacheFoldersCanBeMade) {
  const std::filesystem::path blocked = home().path() / "blocked";
  std::filesystem::create_directories(blocked);
  FileUtils::WriteFileAtomically(IDFile((blocked / "VarnelConnector").string()), "a file in the way");
  // A relative folder that exists from the working folder is still not used:
  // the cache would move with the working folder.
  std::filesystem::create_directories(home().path() / "relative");
  // With this working folder "relative" names an existing folder, so the refusal can only come
  // from the path being relative and not from a missing folder.
  const vctest::ScopedWorkingFolder workingFolder(home().path());
  struct Case {
    const char* label;
    std::string configured;
    std::string problem;
  };
  const std::string missing = (home().path() / "missing").string();
  // The one file serves two cases: configured directly it is a file instead of a folder, and with
  // its parent configured it stands where the VarnelConnector folder would go. Both problems
  // therefore end with the same path and reason.
  const std::string file = (blocked / "VarnelConnector").string();
  for (const Case& testCase :
       {Case{"missing folder", missing, "vc.cache_dir " + missing + " not used: " + missing + ": No such file or directory"},
        Case{"a file", file, "vc.cache_dir " + file + " not used: " + file + ": not a folder"},
        Case{"VarnelConnector cannot be made", blocked.string(),
             "vc.cache_dir " + blocked.string() + " not used: " + file + ": not a folder"},
        Case{"relative folder", "relative", "vc.cache_dir relative: a relative path, not used"}}) {
    properties_->SetCacheDir(IDFile(testCase.configured));
    EXPECT_FALSE(cache_->UseConfiguredFolder()) << testCase.label;
    EXPECT_EQ(cache_->GetFolder().GetPath(), DefaultFolder().string()) << testCase.label << ": folder unchanged";
    EXPECT_EQ(cache_->GetConfiguredFolderProblem(), testCase.problem) << testCase.label;
    // The two texts answer different questions: GetConfiguredFolderProblem is about the setting,
    // GetUnusedReason about the cache as a whole, which still runs in the default folder.
    EXPECT_EQ(cache_->GetUnusedReason(), "") << testCase.label << ": the cache is in use all the same";
  }
  // The refusal comes before anything is made, so the relative folder has gained no subfolder.
  EXPECT_FALSE(std::filesystem::exists(home().path() / "relative" / "VarnelConnector"));
  const std::filesystem::path configured = home().path() / "configured";
  std::filesystem::create_directories(configured);
  properties_->SetCacheDir(IDFile(configured.string()));
  EXPECT_TRUE(cache_->UseConfiguredFolder());
  EXPECT_EQ(cache_->GetFolder().GetPath(), (configured / "VarnelConnector" / "Cache").string());
  EXPECT_EQ(cache_->GetConfiguredFolderProblem(), "") << "the problem goes once the folder is used";
}

TEST_F(CacheSessionTest, WebLinksAreNamedAndAZeroByteFileIsNotCached) {
  const UIDRef document = session().NewDocument();
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  ASSERT_TRUE(manager);
  const UID uid = manager->CreateResource(URI(WideString("https://www.example.test/images/pic.png")));
  InterfacePtr<ILinkResource> resource(document.GetDataBase(), uid, UseDefaultIID());
  ASSERT_TRUE(resource);
  // The time and the size are the stamp of a web link and go into its name, here as "-1234-5000-".
  resource->SetModificationTime(IDTime(1234));
  resource->SetSize(5000);

  IDFile file;
  // Succeeds though no such file exists yet: GetCacheFile says where the content belongs, while
  // IsCached and GetCachedFile say whether it is there.
  ASSERT_TRUE(cache_->GetCacheFile(resource, file));
  EXPECT_EQ(std::filesystem::path(file.GetPath()).parent_path(), DefaultFolder());
  // The 16 hex digits are the origin tag, matched by form so that the test does not fix its value.
  EXPECT_TRUE(std::regex_match(file.GetFileName(), std::regex("https-[0-9a-f]{16}-1234-5000-pic\\.png")))
      << file.GetFileName();
  EXPECT_FALSE(cache_->IsCached(resource));
  ASSERT_EQ(FileUtils::WriteFileAtomically(file, ""), kSuccess);
  EXPECT_FALSE(cache_->IsCached(resource)) << "a zero-byte leftover is not content";
  EXPECT_FALSE(cache_->GetCachedFile(resource).HasPath());
  // The file is written without telling the cache, and the next question already sees it, so the
  // answer comes from the disk and not from a remembered state.
  ASSERT_EQ(FileUtils::WriteFileAtomically(file, "png bytes"), kSuccess);
  EXPECT_TRUE(cache_->IsCached(resource));
  EXPECT_EQ(cache_->GetCachedFile(resource), file);

  EXPECT_TRUE(cache_->DeleteCachedFile(resource));
  EXPECT_FALSE(file.Exists());
  EXPECT_TRUE(cache_->DeleteCachedFile(resource)) << "a missing file counts as deleted";
  EXPECT_FALSE(cache_->IsCached(nullptr));
}

// A resource of the session's new document, stamped with `time` and `size`.
InterfacePtr<ILinkResource> StampedResource(const UIDRef& document, const char* uri, uint64 time, uint64 size) {
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  // Failures come back as an empty pointer. The cache accepts a null resource and answers that
  // nothing is cached, so a caller that expects false should not take that as proof that the
  // resource was made.
  if (!manager) return {};
  const UID uid = manager->CreateResource(URI(WideString(uri)));
  InterfacePtr<ILinkResource> resource(document.GetDataBase(), uid, UseDefaultIID());
  if (!resource) return {};
  resource->SetModificationTime(IDTime(time));
  resource->SetSize(size);
  return resource;
}

// The first three links have the same time, size and short name, so nothing but the origin tag can
// keep their files apart: one differs in the address, another in the port.
TEST_F(CacheSessionTest, OriginsNeverShareAFileAndALinkWithoutAStampHasNone) {
  const UIDRef document = session().NewDocument();
  IDFile service;
  IDFile attacker;
  IDFile otherPort;
  ASSERT_TRUE(cache_->GetCacheFile(StampedResource(document, "http://127.0.0.1:8080/pic.png", 1234, 5), service));
  ASSERT_TRUE(cache_->GetCacheFile(StampedResource(document, "http://127.0.0.2:8080/pic.png", 1234, 5), attacker));
  ASSERT_TRUE(cache_->GetCacheFile(StampedResource(document, "http://127.0.0.1:8081/pic.png", 1234, 5), otherPort));
  EXPECT_NE(service, attacker);
  EXPECT_NE(service, otherPort);
  IDFile sameOrigin;
  // The folder part of the URL is not in the name. "/pic.png" and "/other/pic.png" with the same
  // origin, time and size therefore share one file.
  ASSERT_TRUE(cache_->GetCacheFile(StampedResource(document, "http://127.0.0.1:8080/other/pic.png", 1234, 5), sameOrigin));
  EXPECT_EQ(service, sameOrigin) << "the rest of the naming is as it was";

  IDFile none;
  EXPECT_FALSE(cache_->GetCacheFile(StampedResource(document, "http://127.0.0.1:8080/pic.png", 0, 0), none));
  EXPECT_FALSE(none.HasPath()) << "no stamp, no cache file";
  InterfacePtr<ILinkResource> stampless = StampedResource(document, "http://127.0.0.1:8080/pic.png", 0, 0);
  // Puts content where the stamped link of the same URL has its file. The link without a stamp
  // must not be answered with it, since nothing tells which state of the resource it stands for.
  ASSERT_EQ(FileUtils::WriteFileAtomically(service, "content"), kSuccess);
  EXPECT_FALSE(cache_->IsCached(stampless));
}

// Each case plants something at the exact cache name and asks the cache twice: whether it is
// content, which must be denied, and whether the name can still be given to a download.
TEST_F(CacheSessionTest, OnlyANonEmptyRegularFileOfTheUserIsCachedContent) {
  const UIDRef document = session().NewDocument();
  InterfacePtr<ILinkResource> resource = StampedResource(document, "https://www.example.test/pic.png", 1234, 5000);
  IDFile file;
  ASSERT_TRUE(cache_->GetCacheFile(resource, file));
  const std::filesystem::path path(file.GetPath());
  const std::filesystem::path elsewhere = home().path() / "secret.txt";
  ASSERT_EQ(FileUtils::WriteFileAtomically(IDFile(elsewhere.string()), "not the link's content"), kSuccess);

  struct Case {
    const char* label;
    std::function<bool()> plant;  // false: the case cannot be made here
    // A rename can replace a link, a FIFO or a file, but it cannot put a file where a folder is.
    // So GetCacheFile refuses the name for the folder alone.
    bool replaceable;             // a download can land on the name
  };
  const std::vector<Case> cases = {
      {"a symbolic link to a file", [&] { std::filesystem::create_symlink(elsewhere, path); return true; }, true},
      {"a dangling symbolic link", [&] { std::filesystem::create_symlink(home().path() / "none", path); return true; },
       true},
      {"a FIFO", [&] { return ::mkfifo(path.c_str(), 0600) == 0; }, true},
      {"a folder", [&] { return std::filesystem::create_directory(path); }, false},
      {"a file of another user",
       [&] {
         if (::geteuid() != 0) return false;  // only root can give a file away
         // The file is written first and given away afterwards; if the write fails, the case is
         // skipped like one that cannot be made.
         return FileUtils::WriteFileAtomically(file, "planted") == kSuccess && ::chown(path.c_str(), 65534, 65534) == 0;
       },
       true},
  };
  for (const Case& testCase : cases) {
    // Clears what the previous case planted. For a symbolic link remove_all takes away the link
    // itself and not what it leads to, so the file elsewhere survives.
    std::filesystem::remove_all(path);
    if (!testCase.plant()) continue;
    EXPECT_FALSE(cache_->IsCached(resource)) << testCase.label;
    EXPECT_FALSE(cache_->GetCachedFile(resource).HasPath()) << testCase.label;
    IDFile target;
    EXPECT_EQ(cache_->GetCacheFile(resource, target), testCase.replaceable) << testCase.label;
  }
  std::filesystem::remove_all(path);
  // The same resource and name with an ordinary file: this shows that the refusals above came from
  // what was planted and not from the link.
  ASSERT_EQ(FileUtils::WriteFileAtomically(file, "png bytes"), kSuccess);
  EXPECT_TRUE(cache_->IsCached(resource)) << "a file of the user is content";
  // Planting, asking and replacing at the cache name must not have written or deleted anything
  // through the link.
  EXPECT_EQ(vctest::TempFolder::readFile(elsewhere), "not the link's content");
}

TEST_F(CacheSessionTest, ManyResourcesAtOnceAreAnsweredAsEachAloneWouldBe) {
  const UIDRef document = session().NewDocument();
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  ASSERT_TRUE(manager);
  // What is at each resource's cache name, all made after the cache was set
  // up (so none is in what it measured at the start).
  enum class Content { kBytes, kEmptyFile, kNothing, kFolder };
  // Picked by index % 4, so 40 resources give ten of each kind, and index % 4 == 0 marks those
  // with content.
  const Content contents[] = {Content::kBytes, Content::kEmptyFile, Content::kNothing, Content::kFolder};
  std::vector<InterfacePtr<ILinkResource>> resources;
  std::vector<ILinkResource*> asked;
  for (int index = 0; index < 40; ++index) {
    const UID uid = manager->CreateResource(
        URI(WideString("https://www.example.test/images/pic" + std::to_string(index) + ".png")));
    resources.emplace_back(document.GetDataBase(), uid, UseDefaultIID());
    ASSERT_TRUE(resources.back());
    resources.back()->SetModificationTime(IDTime(1234));
    resources.back()->SetSize(5000);
    IDFile file;
    ASSERT_TRUE(cache_->GetCacheFile(resources.back(), file));
    switch (contents[index % 4]) {
      case Content::kBytes: ASSERT_EQ(FileUtils::WriteFileAtomically(file, "png bytes"), kSuccess); break;
      case Content::kEmptyFile: ASSERT_EQ(FileUtils::WriteFileAtomically(file, ""), kSuccess); break;
      case Content::kNothing: break;
      case Content::kFolder: ASSERT_EQ(file.MakeDirectory(), kSuccess); break;
    }
    // `asked` holds plain pointers that own nothing; `resources` keeps the objects alive until the
    // test ends. Its growth moves the smart pointers but not the objects they refer to.
    asked.push_back(resources.back().get());
  }
  asked.push_back(nullptr);

  // The full list has 41 entries with the null at its end, the other just one. Both lengths must
  // give what single calls give, however the cache looks the files up.
  for (std::size_t listed : {asked.size(), std::size_t{1}}) {
    SCOPED_TRACE(listed);
    const std::vector<ILinkResource*> list(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(listed));
    std::vector<IDFile> files;
    std::vector<bool> cached;
    cache_->FindCacheFiles(list, files, cached);
    // The sizes are asserted because the loop below indexes both results by the position in the
    // list. A null entry still takes its place, so positions never shift.
    ASSERT_EQ(files.size(), list.size());
    ASSERT_EQ(cached.size(), list.size());
    for (std::size_t index = 0; index < list.size(); ++index) {
      SCOPED_TRACE(index);
      IDFile alone;
      // The return value is left aside on purpose: for a null resource or a folder at the name
      // there may be no path, and the comparison then expects the list to give the same result.
      cache_->GetCacheFile(list[index], alone);
      EXPECT_EQ(files[index], alone);
      EXPECT_EQ(cached[index], cache_->IsCached(list[index]));
      if (list[index] != nullptr) {
        EXPECT_EQ(cached[index], index % 4 == 0) << "only a non-empty file is cached";
      }
    }
  }
}

// The pieces of a name come from different places. The asset identifier is taken from the URL, the
// resolution from the word in the stamp, and 1234 from the modification time, not from the numbers
// at the end of the stamp. A query such as "?x=1" leaves no trace in the name. A workflow link
// takes M7 from its URL, and version and name from the metadata.
TEST_F(CacheSessionTest, KorvexLinksAreNamedFromTheirResourceInformation) {
  const UIDRef document = session().NewDocument();
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  struct Case {
    const char* uri;
    const char* stamp;
    const char* metadata;  // applied after reading, as a state check would
    std::string expected;  // a pattern of the file name; empty: only checked to stay inside the folder
  };
  const Case cases[] = {
      {"https://dam.test/api/v4/media/A1B2/photo.tif", "http korvex low 1 2", nullptr, "korvex-[0-9a-f]{16}-1234-low-A1B2-photo\\.tif"},
      {"https://dam.test/api/v4/media/A1B2/photo.tif?x=1", "http korvex high 1 2", nullptr,
       "korvex-[0-9a-f]{16}-1234-high-A1B2-photo\\.tif"},
      {"https://dam.test/workflow/asset/J9/M7/story.indd", "", "{\"Data\":{\"Version\":\"3\",\"Name\":\"story.indd\"}}",
       "korvex-wf-[0-9a-f]{16}-M7-3-story\\.indd"},
      {"https://dam.test/workflow/asset/J9/M8/x.indd", "",
       "{\"Data\":{\"Version\":\"../..\",\"Name\":\"../../../outside\"}}", ""},
  };
  for (const Case& testCase : cases) {
    const UID uid = manager->CreateResource(URI(WideString(testCase.uri)));
    InterfacePtr<ILinkResource> resource(document.GetDataBase(), uid, UseDefaultIID());
    // Stamp and time are set before ReadFromResource, so that the information is read from a
    // resource already in its final state.
    resource->SetStamp(WideString(testCase.stamp));
    resource->SetModificationTime(IDTime(1234));
    InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
    ASSERT_TRUE(info && info->ReadFromResource()) << testCase.uri;
    // Without this step a workflow link would have no version here, and a workflow name without a
    // version is empty. In the last case both fields try to climb out of the folder, and the
    // parent path check below shows that they cannot.
    if (testCase.metadata != nullptr) info->ApplyWorkflowMetadata(WideString(testCase.metadata));
    IDFile file;
    ASSERT_TRUE(cache_->GetCacheFile(resource, file)) << testCase.uri;
    const std::filesystem::path path(file.GetPath());
    EXPECT_EQ(path.parent_path(), DefaultFolder()) << testCase.uri;
    if (!testCase.expected.empty()) {
      EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex(testCase.expected))) << path.filename();
    }
  }
}

// An asset's two renditions are two cache files, each asked for by its
// resolution without changing the one in force; a web link has one file at
// both. Many at once are answered as each alone would be, from a listing or
// file by file.
TEST_F(CacheSessionTest, EachRenditionIsAskedForByItsResolution) {
  const UIDRef document = session().NewDocument();
  InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
  ASSERT_TRUE(manager);
  constexpr int32 kLow = ILinkResourceInfo::kResolutionLow;
  constexpr int32 kHigh = ILinkResourceInfo::kResolutionHigh;
  // Makes an asset whose low rendition is in force, as its stamp says. The low URL is set
  // separately, so the two renditions have different extensions.
  const auto makeAsset = [&](const std::string& id) {
    const UID uid = manager->CreateResource(URI(WideString("https://dam.test/api/v4/media/" + id + "/photo.tif")));
    InterfacePtr<ILinkResource> resource(document.GetDataBase(), uid, UseDefaultIID());
    resource->SetStamp(WideString("http korvex low 1 2"));
    resource->SetModificationTime(IDTime(1234));
    InterfacePtr<ILinkResourceInfo> info(resource, UseDefaultIID());
    EXPECT_TRUE(info && info->ReadFromResource());
    // Only the extension of this URL reaches the cache name: the low file is expected as
    // "photo.jpg", not "preview.jpg".
    if (info) info->SetLowURL("https://dam.test/api/v4/media/" + id + "/renditions/preview.jpg");
    return resource;
  };
  const auto nameOf = [](const IDFile& file) { return std::filesystem::path(file.GetPath()).filename().string(); };
  // Gives the file name at a resolution whether or not anything is cached there, which lets the
  // test write content to it. It asks with a list of one; at() would throw if the result came back
  // empty.
  const auto fileAt = [this](ILinkResource* resource, int32 resolution) {
    std::vector<IDFile> files;
    std::vector<bool> cached;
    cache_->FindCacheFilesAtResolution({resource}, resolution, files, cached);
    return files.at(0);
  };

  InterfacePtr<ILinkResource> asset = makeAsset("A1B2");
  InterfacePtr<ILinkResourceInfo> info(asset, UseDefaultIID());
  ASSERT_TRUE(info);
  // The starting point for the checks below: they say something about the high rendition being
  // asked for without a switch only if low is in force now.
  ASSERT_EQ(info->GetResolution(), kLow);
  const std::string lowName = nameOf(fileAt(asset.get(), kLow));
  const std::string highName = nameOf(fileAt(asset.get(), kHigh));
  EXPECT_TRUE(std::regex_match(lowName, std::regex("korvex-[0-9a-f]{16}-1234-low-A1B2-photo\\.jpg"))) << lowName;
  EXPECT_TRUE(std::regex_match(highName, std::regex("korvex-[0-9a-f]{16}-1234-high-A1B2-photo\\.tif"))) << highName;
  EXPECT_EQ(info->GetResolution(), kLow) << "asking for the other rendition leaves the resolution in force";
  EXPECT_EQ(info->GetExtension(), "jpg");

  EXPECT_FALSE(cache_->GetCachedFileAtResolution(asset.get(), kLow).HasPath()) << "nothing cached yet";
  ASSERT_EQ(FileUtils::WriteFileAtomically(fileAt(asset.get(), kHigh), "original"), kSuccess);
  EXPECT_EQ(nameOf(cache_->GetCachedFileAtResolution(asset.get(), kHigh)), highName);
  EXPECT_FALSE(cache_->GetCachedFileAtResolution(asset.get(), kLow).HasPath()) << "only the original is cached";
  EXPECT_FALSE(cache_->IsCached(asset.get())) << "the rendition in force is the low one";
  ASSERT_EQ(FileUtils::WriteFileAtomically(fileAt(asset.get(), kLow), "rendition"), kSuccess);
  // GetCachedFile goes by the resolution in force, so with low in force it must agree with the
  // explicit question for low.
  EXPECT_EQ(cache_->GetCachedFileAtResolution(asset.get(), kLow), cache_->GetCachedFile(asset.get()));
  EXPECT_EQ(info->GetResolution(), kLow);

  const UID webUID = manager->CreateResource(URI(WideString("https://www.example.test/images/pic.png")));
  InterfacePtr<ILinkResource> web(document.GetDataBase(), webUID, UseDefaultIID());
  web->SetModificationTime(IDTime(1234));
  web->SetSize(5000);
  IDFile webFile;
  ASSERT_TRUE(cache_->GetCacheFile(web, webFile));
  ASSERT_EQ(FileUtils::WriteFileAtomically(webFile, "png bytes"), kSuccess);
  for (int32 resolution : {kLow, kHigh}) {
    // A web link has no renditions, so its single file answers for either resolution.
    EXPECT_EQ(cache_->GetCachedFileAtResolution(web, resolution), webFile) << resolution;
  }

  // Assets cached at one resolution or the other, or at neither; a short
  // list is answered file by file, a long one from the folder's names.
  std::vector<InterfacePtr<ILinkResource>> held;
  std::vector<ILinkResource*> asked;
  for (int index = 0; index < 90; ++index) {
    held.push_back(makeAsset("M" + std::to_string(index)));
    // Remainder 0 is cached low, 1 high and 2 not at all, which makes 30 assets of each kind.
    const int32 cachedAt = index % 3 == 0 ? kLow : index % 3 == 1 ? kHigh : 0;
    if (cachedAt != 0) {
      ASSERT_EQ(FileUtils::WriteFileAtomically(fileAt(held.back().get(), cachedAt), "bytes"), kSuccess);
    }
    asked.push_back(held.back().get());
  }
  asked.push_back(nullptr);
  // The long list has 91 entries with the null. The short one holds indexes 0 and 1, one asset
  // cached low and one high, so at either resolution it has one hit and one miss.
  for (std::size_t listed : {asked.size(), std::size_t{2}}) {
    const std::vector<ILinkResource*> list(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(listed));
    for (int32 resolution : {kLow, kHigh}) {
      SCOPED_TRACE(testing::Message() << listed << " resources at resolution " << resolution);
      std::vector<IDFile> files;
      std::vector<bool> cached;
      cache_->FindCacheFilesAtResolution(list, resolution, files, cached);
      ASSERT_EQ(files.size(), list.size());
      ASSERT_EQ(cached.size(), list.size());
      for (std::size_t index = 0; index < list.size(); ++index) {
        const IDFile alone = cache_->GetCachedFileAtResolution(list[index], resolution);
        EXPECT_EQ(cached[index], alone.HasPath()) << index;
        if (list[index] == nullptr) continue;
        // At low the hits are the indexes with remainder 0, at high those with remainder 1. The
        // null entry was skipped above, after checking that it counts as not cached.
        EXPECT_EQ(cached[index], index % 3 == (resolution == kLow ? 0u : 1u)) << index;
        // Paths are compared for hits only: the single call gives no path for a miss, while the
        // list may still name the file where the content would go.
        if (cached[index]) {
          EXPECT_EQ(files[index], alone) << index;
        }
        InterfacePtr<ILinkResourceInfo> listedInfo(list[index], UseDefaultIID());
        // Checked after the questions at both resolutions, so a lookup that switched the resource
        // and did not switch it back would show here.
        EXPECT_EQ(listedInfo->GetResolution(), kLow) << index;
      }
    }
  }
}

TEST_F(CacheSessionTest, DeleteFileNeverReachesOutsideTheCacheFolder) {
  const IDFile outside((home().path() / "precious.txt").string());
  ASSERT_EQ(FileUtils::WriteFileAtomically(outside, "keep"), kSuccess);
  EXPECT_FALSE(cache_->DeleteFile(outside));
  // This path begins with the text of the cache folder and then climbs out of it, so comparing
  // prefixes alone would let it through.
  EXPECT_FALSE(cache_->DeleteFile(IDFile(DefaultFolder().string() + "/../../precious.txt")));
  EXPECT_TRUE(outside.Exists());
  // The counterpart: a file directly in the folder is deleted, so the refusals above depend on the
  // place and not on the call.
  const IDFile inside((DefaultFolder() / "https-1-2-a.png").string());
  ASSERT_EQ(FileUtils::WriteFileAtomically(inside, "x"), kSuccess);
  EXPECT_TRUE(cache_->DeleteFile(inside));
  EXPECT_FALSE(inside.Exists());
}

TEST_F(CacheSessionTest, SizeLimitFromThePropertiesTrimsAndClearEmpties) {
  // Four files of 400,000 bytes make 1,600,000, more than the limit of 1,048,576. Trimming goes on
  // below 786,432: 1,200,000 and 800,000 are still too much, so three files go and 400,000 bytes
  // remain.
  const std::string content(400'000, 'c');
  for (int file = 0; file < 4; ++file) {
    const std::filesystem::path path = DefaultFolder() / ("https-" + std::to_string(file) + "-400000-f.png");
    ASSERT_EQ(FileUtils::WriteFileAtomically(IDFile(path.string()), content), kSuccess);
    // The files are written within moments of each other, so their ages are set by hand: file 0 is
    // 10 hours old and file 3 is 7. That makes file 3 the newest and the one that must survive.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(10 - file));
  }
  EXPECT_FALSE(cache_->IsOverLimit()) << "no limit configured";
  properties_->SetCacheLimit(1);
  // Setting the property does not trim by itself in this test; this call takes the limit over, in
  // units of 1,048,576 bytes, and trims to it.
  EXPECT_TRUE(cache_->ApplySizeLimit());
  EXPECT_EQ(cache_->GetLimit(), 1'048'576u);
  uint64 folderSize = 0;
  EXPECT_EQ(cache_->GetSize(folderSize), 400'000u) << "1.6 MB trimmed below 786,432 bytes, oldest first";
  EXPECT_TRUE(std::filesystem::exists(DefaultFolder() / "https-3-400000-f.png"));
  EXPECT_TRUE(cache_->Clear());
  // Clear removes the contents but leaves the folder, so later downloads still have a place to go.
  EXPECT_TRUE(std::filesystem::is_directory(DefaultFolder()));
  EXPECT_FALSE(cache_->HasContents());
}

}  // namespace
