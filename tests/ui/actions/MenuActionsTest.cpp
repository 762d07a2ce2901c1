/*
 * Starts a host session with one new document and drives menu actions against it. SetUp names a
 * shell script in BROWSER before the session starts, and BrowserStarts later collects the files
 * that script leaves. AddLink fills the document, Point hands its link UIDs to the host as the
 * context, and Choose then performs an action in that context. The context holds a plain pointer
 * to the document and lives outside the fixture, so TearDown clears it before the base class
 * cleans up.
 */
#include "MenuActionsTest.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "ILinkManager.h"
#include "InterfacePtr.h"
#include "URI.h"

namespace fs = std::filesystem;

void MenuActionsTest::SetUp() {
  HostTest::SetUp();
  // A browser that writes each address it is given into a file of its own.
  browserRecords_ = home().path() / "browser-starts";
  fs::create_directories(browserRecords_);
  const fs::path browser = home().path() / "browser";
  {
    std::ofstream script(browser);
    // The shell's process id ($$) gives each start a file of its own. The address is written to
    // .tmp and then renamed, so BrowserStarts, which skips other extensions, cannot read a
    // half-written one.
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << browserRecords_.string() << "/'$$.tmp\n"
           << "mv '" << browserRecords_.string() << "/'$$.tmp '" << browserRecords_.string() << "/'$$.url\n";
  }
  ::chmod(browser.c_str(), 0755);
  environment_.Set("BROWSER", browser.string());
  StartSession();
  document_ = session().NewDocument();
  ASSERT_TRUE(document_.IsValid());
}

void MenuActionsTest::TearDown() {
  vchost::Actions::SetContext(nullptr, {});
  HostTest::TearDown();
}

UID MenuActionsTest::AddLink(const std::string& uri) {
  InterfacePtr<ILinkManager> links(document_, UseDefaultIID());
  if (!links) {
    ADD_FAILURE() << "the document has no link manager";
    return kInvalidUID;
  }
  const UID link = links->CreateLink(links->CreateResource(URI(WideString(uri))));
  EXPECT_NE(link, kInvalidUID) << uri;
  return link;
}

UID MenuActionsTest::ResourceOf(UID link) const {
  InterfacePtr<ILinkManager> links(document_, UseDefaultIID());
  return links ? links->GetResourceOfLink(link) : kInvalidUID;
}

void MenuActionsTest::Point(const std::vector<UID>& links, UID contextLink) {
  vchost::Actions::SetContext(document(), links, contextLink);
}

void MenuActionsTest::Choose(ActionID action, int16 button) {
  // Old records go first, so Alerts() afterwards holds those of this action. Perform is expected
  // to return kSuccess even for a disabled action, which WithoutModelTest relies on.
  vchost::Alerts::ClearRecorded();
  vchost::Alerts::SetAnswer(button);
  EXPECT_EQ(vchost::Actions::Perform(action), kSuccess);
}

fs::path MenuActionsTest::CacheFolder() const { return home().LocalAppDataFolder() / "VarnelConnector" / "Cache"; }

void MenuActionsTest::PutInCache(const std::string& name, uint64 bytes) const {
  const fs::path file = CacheFolder() / name;
  fs::create_directories(file.parent_path());
  // resize_file needs an existing file, so an empty one is made first and then grown without
  // writing its bytes.
  std::ofstream(file).close();
  fs::resize_file(file, bytes);
}

std::vector<std::string> MenuActionsTest::BrowserStarts(std::size_t count) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<std::string> addresses;
  while (true) {
    // The folder is read afresh in each round, so addresses from the round before must go or they
    // would be counted twice.
    addresses.clear();
    for (const fs::directory_entry& entry : fs::directory_iterator(browserRecords_)) {
      if (entry.path().extension() != ".url") continue;
      std::ifstream in(entry.path());
      addresses.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A count of 0 returns after one look. At the deadline the list may be shorter than `count`,
    // so callers have to check what they got.
    if (addresses.size() >= count || std::chrono::steady_clock::now() > deadline) return addresses;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
