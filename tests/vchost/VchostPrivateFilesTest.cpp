// What vchost leaves on disk is the user's alone, and what it is given as a
// URI is a URI: logs and the cache are private whatever the umask, the
// temporary files of a killed session without a cache are removed by the
// next one, and a URI holding a control character or a blank is refused
// where it enters (placing, a scripted placing, a drop, a relink) before
// anything is asked of a server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "SandboxedHome.h"
#include "VchostRun.h"
#include "vctest/NginxServer.h"
#include "vctest/ProcessRunner.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
  struct stat information {};
  if (::stat(path.c_str(), &information) != 0) return 0xFFFFFFFFu;
  return information.st_mode & 07777;
}

// Sets the process's umask for the lifetime of the object; children inherit it.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t previous_;
};

class VchostPrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_ = (home_.path() / "files.vcdoc").string();
    ASSERT_EQ(Run({"new", document_}).exitCode, 0);
  }
  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home_.path().string());
  }
  fs::path CacheFolder() const { return home_.LocalAppDataFolder() / "VarnelConnector" / "Cache"; }

  vctest::SandboxedHome home_;
  std::string document_;
};

TEST_F(VchostPrivateFilesTest, LogsAndTheCacheAreTheUsersAloneWhateverTheUmask) {
  vctest::NginxServer web;
  web.writeDocument("photo.png", std::string(700, 'p'));
  fs::create_directories(home_.DocumentsFolder());
  // A log an earlier version left readable to everyone.
  home_.folder().writeFile("Documents/VCHTTPState.log", "an old record\n");
  fs::permissions(home_.DocumentsFolder() / "VCHTTPState.log", fs::perms(0644));
  const ScopedUmask open(0);
  ASSERT_EQ(Run({"prefs", "http-logging", "on"}).exitCode, 0);
  const vctest::VchostResult placed = Run({"import", document_, web.url() + "/photo.png"});
  ASSERT_EQ(placed.exitCode, 0) << placed.standardError;
  for (const char* log : {"VCHTTPState.log", "VCHTTPDownload.log"}) {
    const fs::path path = home_.DocumentsFolder() / log;
    ASSERT_TRUE(fs::exists(path)) << log;
    EXPECT_EQ(ModeOf(path), 0600u) << log;
  }
  EXPECT_NE(vctest::TempFolder::readFile(home_.DocumentsFolder() / "VCHTTPState.log").find("an old record"),
            std::string::npos)
      << "the old log is appended to";
  EXPECT_EQ(ModeOf(CacheFolder()), 0700u);
  EXPECT_EQ(ModeOf(CacheFolder().parent_path()), 0700u);
}

TEST_F(VchostPrivateFilesTest, AnOpenCacheFolderOfAnEarlierVersionIsMadePrivate) {
  fs::create_directories(CacheFolder());
  fs::permissions(CacheFolder(), fs::perms(0755));
  ASSERT_EQ(Run({"plugins"}).exitCode, 0);
  EXPECT_EQ(ModeOf(CacheFolder()), 0700u);
}

// Without a cache (a file stands where its folder would be) content goes to
// temporary files in TMPDIR. A session killed in the middle of such a
// download leaves its file; the next session removes it, and leaves alone
// what is not a leftover: a file of a process that still runs, a name that
// is not a temporary download's.
TEST_F(VchostPrivateFilesTest, KilledSessionsTemporaryDownloadIsRemovedByTheNextSession) {
  fs::remove_all(CacheFolder());
  home_.folder().writeFile(".local/share/VarnelConnector/Cache", "a file in the way: no cache");
  const fs::path temporary = home_.folder().makeFolder("tmp");
  vctest::ScopedEnvironment environment;
  environment.Set("TMPDIR", temporary.string());
  vctest::NginxServer::Options options;
  options.serverDirectives = "location /slow/ { limit_rate 256k; }";
  vctest::NginxServer web(options);
  web.writeDocument("slow/big.tif", std::string(3 * 1024 * 1024, 'b'));

  const auto temporaryFiles = [&temporary] {
    std::set<std::string> names;
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(temporary, failure)) {
      if (entry.path().filename().string().rfind("VCHTTP", 0) == 0) names.insert(entry.path().filename().string());
    }
    return names;
  };
  vctest::ProcessRunner killed;
  killed.start({vctest::VchostProgram(), "import", document_, web.url() + "/slow/big.tif"}, home_.path() / "killed.out",
               home_.path() / "killed.err");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (temporaryFiles().empty() && killed.running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(killed.sendSignal(SIGKILL)) << "the download ended before it could be interrupted";
  killed.waitForExit(std::chrono::seconds(5));
  const std::set<std::string> left = temporaryFiles();
  ASSERT_EQ(left.size(), 1u) << "the killed session left its temporary download";

  // Not leftovers: a file of this (running) test process, and names that
  // only look alike.
  const std::string live = "VCHTTP" + std::to_string(::getpid()) + "-keep.tif";
  for (const std::string& name : {live, std::string("VCHTTPabcdef.tif"), std::string("VCHTTP-1.tif")}) {
    home_.folder().writeFile("tmp/" + name, "kept");
  }
  const vctest::VchostResult next = Run({"plugins"});
  ASSERT_EQ(next.exitCode, 0) << next.standardError;
  EXPECT_EQ(temporaryFiles(), (std::set<std::string>{live, "VCHTTP-1.tif", "VCHTTPabcdef.tif"}));
}

// Each URI holds one character that is no part of a URI; the server holds a
// file of that very name, so only the refusal keeps it from being placed.
struct BadURICase {
  const char* name;
  const char* character;
};

class VchostRefusedURITest : public VchostPrivateFilesTest, public ::testing::WithParamInterface<BadURICase> {};

TEST_P(VchostRefusedURITest, IsRefusedWhereItEntersAndNothingIsAsked) {
  vctest::NginxServer web;
  const std::string file = std::string("bad") + GetParam().character + "name.png";
  web.writeDocument(file, std::string(600, 'x'));
  web.writeDocument("good.png", std::string(600, 'g'));
  const std::string bad = web.url() + "/" + file;
  home_.folder().writeFile(".local/share/VarnelConnector/VCKorvex.properties", "vc.html_linking=true\n");

  const vctest::VchostResult imported = Run({"import", document_, bad});
  EXPECT_EQ(imported.exitCode, 1) << imported.standardOutput;
  EXPECT_NE(imported.standardError.find("not a valid URI"), std::string::npos) << imported.standardError;
  // A script's URL list is separated by blanks, so a blank there only ends
  // one URI; every other character is refused within the URI.
  if (std::string(GetParam().character) != " ") {
    const vctest::VchostResult scripted = Run({"script", "--doc", document_, "call", "'ePHL'", "'pURL'=" + bad});
    EXPECT_NE(scripted.exitCode, 0) << scripted.standardOutput;
  }
  for (const char* flavor : {"text", "url"}) {
    const vctest::VchostResult dropped = Run({"--json", "drop", document_, bad, "--flavor", flavor});
    EXPECT_NE(dropped.exitCode, 0) << flavor << ": " << dropped.standardOutput;
  }
  ASSERT_EQ(Run({"import", document_, web.url() + "/good.png"}).exitCode, 0);
  nlohmann::json links = nlohmann::json::parse(Run({"--json", "links", document_}).standardOutput, nullptr, false);
  ASSERT_EQ(links["links"].size(), 1u) << links.dump();
  const std::string on = "link:" + std::to_string(links["links"][0]["link"].get<int>());
  const vctest::VchostResult relinked = Run({"script", "--doc", document_, "--on", on, "call", "relinkToURI", "to=" + bad});
  EXPECT_NE(relinked.exitCode, 0) << relinked.standardOutput;
  EXPECT_EQ(Run({"script", "--doc", document_, "--on", on, "get", "uriPath"}).standardOutput, web.url() + "/good.png\n");

  links = nlohmann::json::parse(Run({"--json", "links", document_}).standardOutput, nullptr, false);
  EXPECT_EQ(links["links"].size(), 1u) << links.dump();
  EXPECT_EQ(web.accessLog().find("/bad"), std::string::npos) << web.accessLog();
}

INSTANTIATE_TEST_SUITE_P(Characters, VchostRefusedURITest,
                         ::testing::Values(BadURICase{"Space", " "}, BadURICase{"Tab", "\t"},
                                           BadURICase{"Delete", "\x7f"},
                                           BadURICase{"NextLine", "\xc2\x85"}, BadURICase{"NoBreakSpace", "\xc2\xa0"},
                                           BadURICase{"ZeroWidthSpace", "\xe2\x80\x8b"},
                                           BadURICase{"RightToLeftOverride", "\xe2\x80\xae"},
                                           BadURICase{"IdeographicSpace", "\xe3\x80\x80"}),
                         [](const ::testing::TestParamInfo<BadURICase>& info) { return info.param.name; });

}  // namespace
