// A switch of many links fetches the renditions it needs at the same time,
// before the links are updated one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "ResolutionSwitchTest.h"
#include "VarnelConnectorID.h"
#include "vctest/TempFolder.h"

namespace {

constexpr int32 kLow = ILinkResourceInfo::kResolutionLow;
constexpr int32 kHigh = ILinkResourceInfo::kResolutionHigh;

using BatchSwitchTest = ResolutionSwitchTest;

// How many of `requests` arrived while the first of them was still being
// answered, when each answer takes at least `answerTime` (a delay fault).
std::size_t OverlappingTheFirst(const std::vector<korvex_sim::JournalEntry>& requests,
                                std::chrono::milliseconds answerTime) {
  if (requests.empty()) return 0;
  auto first = requests.front().time;
  for (const auto& entry : requests) first = std::min(first, entry.time);
  return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [&](const auto& entry) {
    return entry.time - first < answerTime;
  }));
}

// Every record of the download log is about one asset only: records of
// transfers that ran at the same time are not mixed.
void ExpectRecordsInOnePiece(const std::string& log, std::size_t expectedRecords) {
  const std::string opening = "Asset URI: ";
  std::vector<std::string> records;
  for (std::size_t at = log.find(opening); at != std::string::npos;) {
    const std::size_t next = log.find(opening, at + opening.size());
    records.push_back(log.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  EXPECT_EQ(records.size(), expectedRecords);
  for (const std::string& record : records) {
    const std::size_t id = record.find("/v4/media/") + std::string("/v4/media/").size();
    const std::string asset = record.substr(id, record.find('/', id) - id);
    for (std::size_t at = record.find("/_files/"); at != std::string::npos; at = record.find("/_files/", at + 1)) {
      EXPECT_EQ(record.compare(at + 8, asset.size() + 1, asset + "?"), 0) << "a record of " << asset << ":\n" << record;
    }
    for (std::size_t at = record.find("/media/"); at != std::string::npos; at = record.find("/media/", at + 1)) {
      EXPECT_EQ(record.compare(at + 7, asset.size() + 1, asset + "/"), 0) << "a record of " << asset << ":\n" << record;
    }
  }
}

TEST_F(BatchSwitchTest, TenOriginalsAreFetchedAtTheSameTimeAndTheLinksUpdatedFromTheCache) {
  SetHTTPLogging(true);
  std::vector<PlacedAsset> assets;
  for (int index = 0; index < 10; ++index) {
    assets.push_back(PlaceLowAsset(Numbered("B", index), Numbered("original ", index)));
  }
  std::vector<UIDRef> resources;
  for (const PlacedAsset& asset : assets) resources.push_back(asset.resource);
  // Each download-URL answer (the first step of an original) waits: asked
  // one after the other, no two would be answered at the same time. The
  // state checks, made one by one before the fetches, are answered at once.
  const std::chrono::milliseconds wait(2000);
  for (int index = 0; index < 10; ++index) {
    korvex_sim::Fault delay;
    delay.kind = korvex_sim::FaultKind::Delay;
    delay.pathPrefix = "/api/v4/media/" + Numbered("B", index) + "/download/";
    delay.times = -1;
    delay.duration = wait;
    simulator().AddFault(delay);
  }
  simulator().ClearJournal();

  InterfacePtr<ICommand> command;
  ASSERT_EQ(Switch(kSwitchLinkToHighResCmdBoss, ListOf(resources), &command), kSuccess);

  // The download-URL requests; the state checks the switch asks for go to
  // the same prefix.
  std::vector<korvex_sim::JournalEntry> asked = Requests("/api/v4/media/");
  std::erase_if(asked, [](const korvex_sim::JournalEntry& entry) { return !entry.path.ends_with("/download/"); });
  EXPECT_EQ(asked.size(), 10u) << "one download-URL request each";
  EXPECT_EQ(OverlappingTheFirst(asked, wait), 10u) << "all ten were asked for while the first was being answered";
  EXPECT_EQ(Requests("/_files/").size(), 10u) << "each original once: the link updates took them from the cache";
  InterfacePtr<IResolutionSwitchReport> report(command, UseDefaultIID());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetFetched().Length(), 10);
  EXPECT_EQ(report->GetSwitched().Length(), 10);
  for (std::size_t index = 0; index < assets.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(ResolutionOf(assets[index].resource), kHigh);
    EXPECT_TRUE(Updated(assets[index].link)) << "updated";
    EXPECT_EQ(vctest::TempFolder::readFile(EnsureLocal(assets[index].resource).GetPath()),
              Numbered("original ", static_cast<int>(index)));
  }
  EXPECT_EQ(Requests("/_files/").size(), 10u);
  for (const std::string& name : CacheFiles()) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
  ExpectRecordsInOnePiece(DownloadLog(), 20);
}

TEST_F(BatchSwitchTest, ALinkWhoseFetchFailedKeepsItsResolutionIsNotUpdatedAndIsReported) {
  std::vector<PlacedAsset> assets;
  for (const char* id : {"F0", "F1", "F2", "F3"}) assets.push_back(PlaceLowAsset(id));
  korvex_sim::Fault refusal;
  refusal.pathPrefix = "/_files/F2";
  refusal.status = 500;
  simulator().AddFault(refusal);
  simulator().ClearJournal();

  InterfacePtr<ICommand> command;
  std::vector<UIDRef> resources;
  for (const PlacedAsset& asset : assets) resources.push_back(asset.resource);
  ASSERT_EQ(Switch(kSwitchLinkToHighResCmdBoss, ListOf(resources), &command), kSuccess);

  EXPECT_EQ(ResolutionOf(assets[2].resource), kLow);
  EXPECT_FALSE(Updated(assets[2].link)) << "not updated";
  EXPECT_EQ(Requests("/_files/F2").size(), 1u) << "no second attempt by a link update";
  for (int index : {0, 1, 3}) {
    EXPECT_EQ(ResolutionOf(assets[static_cast<std::size_t>(index)].resource), kHigh) << index;
    EXPECT_TRUE(Updated(assets[static_cast<std::size_t>(index)].link)) << index;
  }
  InterfacePtr<IResolutionSwitchReport> report(command, UseDefaultIID());
  ASSERT_TRUE(report);
  EXPECT_EQ(UIDsOf(report->GetFailed()), (std::vector<UID>{assets[2].resource.GetUID()}));
  EXPECT_EQ(report->GetSwitched().Length(), 3);
  for (const std::string& name : CacheFiles()) {
    EXPECT_EQ(name.find("-high-F2-"), std::string::npos) << "nothing of the failed fetch stays: " << name;
  }
}

}  // namespace
