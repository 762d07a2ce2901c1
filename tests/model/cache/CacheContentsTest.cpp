// Measuring, indexing, trimming and clearing a real cache folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "IDFile.h"
#include "IDTime.h"
#include "cache/CacheContents.h"
#include "cache/CacheDownload.h"
#include "cache/CacheFolder.h"
#include "vctest/TempFolder.h"

namespace {

// Three quarters of this limit, the size a trim must get below, is 786,432 bytes.
constexpr uint64 kMegabyte = 1'048'576;

// Gives each test an empty cache folder on disk and a CacheContents pointed at it. Files get fixed
// modification times, so their age order does not depend on how fast they are written.
class CacheContentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IDFile folder;
    ASSERT_TRUE(CacheFolder::MakeCacheFolder(IDFile(temp_.path().string()), folder));
    folder_ = folder.GetPath();
    contents_.SetFolder(folder);
  }

  // Writes `bytes` bytes at `name` in the cache folder with modification time
  // `seconds` after the epoch; returns the full path.
  std::string AddFile(const std::string& name, std::size_t bytes, int64 seconds) {
    // The time is set last, because writing the file would replace it with the current time.
    // Missing parent folders are made first, so names such as "sub/b.png" work.
    const std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    temp_.writeFileAtomically(path, std::string(bytes, 'c'));
    SetTime(path.string(), seconds);
    return path.string();
  }
  // Sets access and modification time alike, with no fraction of a second. It returns void because
  // ASSERT_ macros need that; a failed one leaves this helper, not the calling test.
  static void SetTime(const std::string& path, int64 seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // Converts to the unit in which the index keeps modification times.
  static uint64 Ticks(int64 seconds) { return IDTime::FromUnixSeconds(seconds).GetTime(); }
  // Adds up the file sizes straight from the disk, so that the sizes CacheContents reports can be
  // compared with an independent count.
  uint64 RemainingBytes() const {
    uint64 total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
      if (entry.is_regular_file()) total += entry.file_size();
    }
    return total;
  }

  vctest::TempFolder temp_{"vccachecontents"};
  std::filesystem::path folder_;
  CacheContents contents_;
};

TEST_F(CacheContentsTest, AnEmptyFolderMeasuresZero) {
  EXPECT_EQ(contents_.Measure(true), 0u);
  EXPECT_FALSE(contents_.HasContents());
  // Starts at a value that cannot be right, so the test fails if GetSize leaves its output
  // untouched.
  uint64 folderSize = 99;
  EXPECT_EQ(contents_.GetSize(folderSize), 0u);
  EXPECT_EQ(folderSize, 0u) << "the host's file library reports 0 for a folder";
}

TEST_F(CacheContentsTest, MeasuresRegularFilesInSubfoldersButNotThroughLinkedFolders) {
  AddFile("a.png", 100, 1000);
  AddFile("zero.png", 0, 1001);
  AddFile("sub/deeper/b.png", 250, 1002);
  const vctest::TempFolder outside("vccacheoutside");
  outside.writeFile("big.bin", std::string(5000, 'o'));
  // The target holds 5,000 bytes, so following the link would give 5,350 instead of 100 + 0 + 250
  // = 350.
  std::filesystem::create_directory_symlink(outside.path(), folder_ / "linked");
  EXPECT_EQ(contents_.Measure(false), 350u);
  EXPECT_TRUE(contents_.HasContents());
  EXPECT_EQ(contents_.GetIndex().FileCount(), 0u) << "measuring without rebuild leaves the indexes alone";
}

TEST_F(CacheContentsTest, RebuildRecordsEveryFileWithItsModificationTime) {
  const std::string older = AddFile("older.png", 10, 1000);
  const std::string newer = AddFile("sub/newer.png", 20, 2000);
  EXPECT_EQ(contents_.Measure(true), 30u);
  // The reference is kept across the later rebuilds, so the checks below also need GetIndex to go
  // on returning the same object.
  const CacheIndex& index = contents_.GetIndex();
  ASSERT_EQ(index.FileCount(), 2u);
  EXPECT_EQ(index.ByPath().at(older), Ticks(1000));
  EXPECT_EQ(index.ByPath().at(newer), Ticks(2000));
  ASSERT_EQ(index.ByAge().size(), 2u);
  // ByAge is sorted by time stamp, and its values point to the path strings, hence the
  // dereference.
  EXPECT_EQ(*index.ByAge().begin()->second, older) << "oldest first";
  // Time stamps agree with the host's file library to the tick, fractions of a
  // second included, since the trim compares them again.
  const struct timespec fine[2] = {{1500, 123'456'789}, {1500, 123'456'789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, newer.c_str(), fine, 0), 0);
  contents_.Measure(true);
  IDTime library;
  ASSERT_TRUE(IDFile(newer).GetAttribute(AFile::kModificationTime, library));
  // Compares with the time read through IDFile, not with Ticks, which takes whole seconds and
  // would lose the fraction set above.
  EXPECT_EQ(index.ByPath().at(newer), library.GetTime());
  // A second rebuild starts afresh: deleted files are gone from the indexes.
  std::filesystem::remove(older);
  EXPECT_EQ(contents_.Measure(true), 20u);
  EXPECT_EQ(index.FileCount(), 1u);
  EXPECT_EQ(index.ByAge().size(), 1u);
}

TEST_F(CacheContentsTest, ACacheFolderThatIsALinkIsNeitherMeasuredNorTrimmed) {
  // Files of someone else, reached through a link put where the cache folder should be.
  const vctest::TempFolder elsewhere("vccacheelsewhere");
  elsewhere.writeFile("precious.doc", std::string(2000, 'p'));
  const std::filesystem::path link = folder_.parent_path() / "LinkedCache";
  std::filesystem::create_directory_symlink(elsewhere.path(), link);
  contents_.SetFolder(IDFile(link.string()));
  // The linked folder's 2,000 bytes are over this limit, so a trim that followed the link would
  // delete the file.
  contents_.SetLimit(1000);
  EXPECT_EQ(contents_.Measure(true), 0u);
  contents_.TrimIfOverLimit();
  EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "precious.doc"));
}

// One entry that cannot be read must not make the whole size 0, which would
// stop every trim: it is skipped, as a vanished one is.
TEST_F(CacheContentsTest, LinkLoopsAreSkippedAndAnOverLimitCacheIsStillTrimmed) {
  const std::string oldest = AddFile("oldest.bin", 400, 1000);
  const std::string middle = AddFile("sub/middle.bin", 400, 2000);
  const std::string newest = AddFile("newest.bin", 400, 3000);
  // A link to itself, and below two links to each other: resolving any of them fails with an
  // error, unlike a link whose target is merely gone.
  std::filesystem::create_symlink(folder_ / "loop", folder_ / "loop");
  std::filesystem::create_symlink(folder_ / "sub" / "pong", folder_ / "sub" / "ping");
  std::filesystem::create_symlink(folder_ / "sub" / "ping", folder_ / "sub" / "pong");
  EXPECT_EQ(contents_.Measure(false), 1200u);
  // 1,200 bytes over a limit of 1,000: down to below 750, oldest first.
  contents_.SetLimit(1000);
  // Without the oldest file 800 bytes are left, still not below 750; without the middle one 400
  // are, and the trim stops before the newest.
  EXPECT_TRUE(contents_.TrimIfOverLimit());
  EXPECT_FALSE(std::filesystem::exists(oldest));
  EXPECT_FALSE(std::filesystem::exists(middle));
  EXPECT_TRUE(std::filesystem::exists(newest));
  EXPECT_EQ(contents_.GetStoredSize(), 400u);
  EXPECT_EQ(contents_.GetIndex().FileCount(), 1u) << "the loops are not recorded as files";
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "loop")) << "what is not a cache file is left alone";
}

TEST_F(CacheContentsTest, EntriesWithoutPermissionToLookAreSkipped) {
  // Permission bits do not hold root back, so the folders locked below would be measured after
  // all.
  if (::geteuid() == 0) GTEST_SKIP() << "root may look into every folder, so none is unreadable to it";
  AddFile("readable.bin", 300, 1000);
  AddFile("locked/hidden.bin", 200, 1000);
  AddFile("unsearchable/hidden.bin", 100, 1000);
  // No reading: the folder cannot be opened. Reading without searching: its
  // entries are listed but cannot be looked at.
  std::filesystem::permissions(folder_ / "locked", std::filesystem::perms::none);
  std::filesystem::permissions(folder_ / "unsearchable", std::filesystem::perms::owner_read);
  // EXPECT rather than ASSERT, so that a failure still reaches the lines that give the permissions
  // back. Without them the files inside could not be listed or removed.
  EXPECT_EQ(contents_.Measure(true), 300u);
  EXPECT_EQ(contents_.GetIndex().FileCount(), 1u);
  std::filesystem::permissions(folder_ / "locked", std::filesystem::perms::owner_all);
  std::filesystem::permissions(folder_ / "unsearchable", std::filesystem::perms::owner_all);
}

TEST_F(CacheContentsTest, AMissingFolderMeasuresZero) {
  AddFile("a.png", 100, 1000);
  // The new folder does not exist, although its parent holds a file: neither the parent's 100
  // bytes nor an error may show up in the result.
  contents_.SetFolder(IDFile((folder_ / "missing").string()));
  EXPECT_EQ(contents_.Measure(true), 0u);
  EXPECT_FALSE(contents_.HasContents());
}

TEST_F(CacheContentsTest, LimitZeroNeverMeasuresNorTrims) {
  AddFile("a.png", 2 * kMegabyte, 1000);
  EXPECT_EQ(contents_.Measure(false), 2 * kMegabyte);
  AddFile("b.png", 10, 1001);
  // No limit has been set, so this answers without looking at the folder, and the stored size
  // lacks the 10 bytes of b.png.
  EXPECT_FALSE(contents_.IsOverLimit());
  // Has to be read before TrimIfOverLimit, which may walk the folder even without a limit, as the
  // session tests further down count.
  EXPECT_EQ(contents_.GetStoredSize(), 2 * kMegabyte) << "no walk without a limit";
  EXPECT_TRUE(contents_.TrimIfOverLimit());
  EXPECT_EQ(RemainingBytes(), 2 * kMegabyte + 10);
}

TEST_F(CacheContentsTest, TheLimitItselfIsNotOverTheLimit) {
  AddFile("a.png", 1000, 1000);
  struct Case {
    uint64 limit;
    bool over;
  };
  // Only a size strictly greater than the limit is over it. No Measure call comes first:
  // IsOverLimit measures by itself once a limit is set, which the stored size of 1,000 shows.
  for (const Case testCase : {Case{1000, false}, Case{999, true}, Case{1001, false}}) {
    contents_.SetLimit(testCase.limit);
    EXPECT_EQ(contents_.IsOverLimit(), testCase.over) << testCase.limit;
    EXPECT_EQ(contents_.GetStoredSize(), 1000u);
  }
  contents_.SetLimit(1000);
  EXPECT_TRUE(contents_.TrimIfOverLimit());
  EXPECT_EQ(RemainingBytes(), 1000u) << "a cache at its limit is not trimmed";
}

TEST_F(CacheContentsTest, OneMegabyteLimitTrimsOldestFirstToBelowThreeQuarters) {
  // 20 files of 60,000 bytes (1,200,000 in all), file N modified at second N;
  // listed in another order than their age so that names do not decide.
  std::vector<std::string> paths(20);
  for (int file = 0; file < 20; ++file) {
    // 7 and 20 have no common factor, so each age from 0 to 19 comes up once: file 1 gets age 7,
    // file 2 age 14, file 3 age 1.
    const int age = (file * 7) % 20;
    // Appended rather than "f" + std::to_string(file): GCC 12 at -O3 reports a
    // false -Wrestrict for operator+(const char*, std::string&&).
    std::string name = "f";
    name += std::to_string(file) + ".jpg";
    paths[age] = AddFile(name, 60'000, 1000 + age);
  }
  contents_.SetLimit(kMegabyte);
  EXPECT_TRUE(contents_.TrimIfOverLimit());
  const uint64 remaining = RemainingBytes();
  // Six deletions leave 840,000 bytes, still too many; the seventh leaves 780,000, below the
  // target of 786,432.
  EXPECT_LT(remaining, 786'432u);
  // Putting one file back must reach the target again: 780,000 + 60,000 = 840,000. A trim that
  // deleted one file too many fails here.
  EXPECT_GE(remaining + 60'000, 786'432u) << "stops as soon as it is below the target";
  EXPECT_EQ(contents_.GetStoredSize(), remaining);
  // Derived from what is left on disk, here 420,000 / 60,000 = 7, so ages 0 to 6 must be gone and
  // 7 to 19 still there.
  const std::size_t deleted = (1'200'000 - remaining) / 60'000;
  for (std::size_t age = 0; age < paths.size(); ++age) {
    EXPECT_EQ(std::filesystem::exists(paths[age]), age >= deleted) << "file of age rank " << age;
  }
  EXPECT_EQ(contents_.GetIndex().FileCount(), 20 - deleted) << "victims leave the indexes";
  EXPECT_EQ(contents_.GetIndex().ByAge().size(), 20 - deleted);
}

TEST_F(CacheContentsTest, LargeTrimRemovesExactlyTheOldestFilesAcrossFolders) {
  // Enough files that the deletion is spread over several threads.
  constexpr int kFiles = 2000;
  std::vector<std::string> byAge(kFiles);
  for (int file = 0; file < kFiles; ++file) {
    // 7919 and 2000 have no common factor, so each age is given out once, and files close in age
    // are spread over different folders.
    const int age = (file * 7919) % kFiles;
    byAge[age] = AddFile("folder" + std::to_string(file % 20) + "/f" + std::to_string(file) + ".bin", 100, 1000 + age);
  }
  // One byte under the total of 200,000, so the trim starts. Three quarters of it is just under
  // 150,000: 500 deletions leave exactly 150,000, which is not below the target, so the 501st is
  // needed.
  contents_.SetLimit(static_cast<uint64>(kFiles) * 100 - 1);
  EXPECT_TRUE(contents_.TrimIfOverLimit());
  // Trimmed to below three quarters: the oldest quarter and one more go.
  const int removed = kFiles / 4 + 1;
  // Checks every file, since deleting on several threads must not change which files go: ages 0 to
  // 500 and no other.
  for (int age = 0; age < kFiles; ++age)
    ASSERT_EQ(std::filesystem::exists(byAge[age]), age >= removed) << "file of age " << age;
  EXPECT_EQ(contents_.GetIndex().FileCount(), static_cast<std::size_t>(kFiles - removed));
  EXPECT_EQ(RemainingBytes(), static_cast<uint64>(kFiles - removed) * 100);
}

TEST_F(CacheContentsTest, FilesWithEqualTimeStampsAreBothKeptAndBothCandidates) {
  const std::string first = AddFile("first.png", 400, 1000);
  const std::string second = AddFile("second.png", 400, 1000);
  const std::string newest = AddFile("newest.png", 400, 2000);
  contents_.Measure(true);
  // Both files stay under the same key. An index with one path per time stamp would lose one of
  // them, and the trim could not reach its target.
  EXPECT_EQ(contents_.GetIndex().ByAge().count(Ticks(1000)), 2u);
  // 1,200 bytes over a limit of 1,000: the target 750 needs both old files gone.
  contents_.SetLimit(1000);
  EXPECT_TRUE(contents_.TrimIfOverLimit());
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_TRUE(std::filesystem::exists(newest));
}

TEST_F(CacheContentsTest, AFileChangedAfterTheRebuildIsSkippedAndStaysCounted) {
  const std::string changed = AddFile("changed.png", 500, 1000);
  const std::string old = AddFile("old.png", 500, 1500);
  const std::string newest = AddFile("newest.png", 500, 2000);
  contents_.SetLimit(1000);
  // Trim works from the indexes made here, so the measurement has to come before the time is
  // changed; a later one would record the new time and leave nothing to skip.
  contents_.Measure(true);
  SetTime(changed, 3000);
  // Starts at 1,500 bytes with a target of 750. The changed file no longer has its recorded time
  // and is passed over; old.png brings the size to 1,000 and newest.png to 500.
  EXPECT_TRUE(contents_.Trim());
  EXPECT_TRUE(std::filesystem::exists(changed));
  EXPECT_FALSE(std::filesystem::exists(old));
  EXPECT_FALSE(std::filesystem::exists(newest)) << "the trim goes on past the skipped file";
  EXPECT_EQ(contents_.GetStoredSize(), 500u) << "the skipped file's bytes still count";
}

TEST_F(CacheContentsTest, TemporaryDownloadsAreCountedTrimmedAndCleared) {
  IDFile temporary;
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(IDFile((folder_ / "x.png").string()), temporary), kSuccess);
  temp_.writeFileAtomically(temporary.GetPath(), std::string(600, 't'));
  // Older than the cached file below, so the temporary file is first in line. Deleting it takes
  // 1,200 bytes to 600, below 750, and the cached file stays.
  SetTime(temporary.GetPath(), 1000);
  const std::string cached = AddFile("https-1-600-a.png", 600, 2000);
  contents_.SetLimit(1000);
  EXPECT_TRUE(contents_.TrimIfOverLimit());
  EXPECT_FALSE(temporary.Exists()) << "the older temporary file goes first";
  EXPECT_TRUE(std::filesystem::exists(cached));

  // Clear is tried with a new temporary file, since the first one has been trimmed away.
  ASSERT_EQ(CacheDownload::CreateTemporaryFile(IDFile(cached), temporary), kSuccess);
  EXPECT_EQ(contents_.Clear(), kSuccess);
  EXPECT_FALSE(temporary.Exists());
}

TEST_F(CacheContentsTest, ClearEmptiesTheFolderAndTheIndexesButKeepsTheFolder) {
  AddFile("a.png", 100, 1000);
  AddFile("sub/b.png", 100, 1001);
  EXPECT_EQ(contents_.Measure(true), 200u);
  EXPECT_EQ(contents_.Clear(), kSuccess);
  EXPECT_TRUE(std::filesystem::is_directory(folder_));
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  EXPECT_EQ(contents_.GetIndex().FileCount(), 0u);
  EXPECT_EQ(contents_.GetIndex().ByAge().size(), 0u);
  EXPECT_EQ(contents_.GetStoredSize(), 200u) << "the stored size waits for the next measurement";
  // False although the stored size still says 200, so HasContents does not rely on that size.
  EXPECT_FALSE(contents_.HasContents());
}

// A session's start or quit (TrimIfOverLimit) walks the folder only when the
// tally the last one saved cannot be trusted. Each case saves a tally in one
// session, changes the folder behind the cache's back (or not), and starts a
// second session on it.
TEST_F(CacheContentsTest, AStartWalksOnlyWhenTheFolderChangedBehindTheTallysBack) {
  // The change made between the two sessions, then the walks and the size in bytes expected of the
  // second.
  struct Case {
    const char* name;
    std::function<void()> change;
    uint64 walks;
    uint64 size;
  };
  // Each case starts from 200 bytes in two files. Adding sub/c.png alters the time stamp of "sub"
  // but not that of the cache folder, so looking at the top folder alone would miss it.
  const std::vector<Case> cases{
      {"nothing changed", [] {}, 0, 200},
      {"a file added", [this] { AddFile("new.png", 50, 1002); }, 1, 250},
      {"a file removed", [this] { std::filesystem::remove(folder_ / "a.png"); }, 1, 100},
      {"a file added in a folder inside", [this] { AddFile("sub/c.png", 30, 1002); }, 1, 230},
      {"the tally missing", [this] { std::filesystem::remove(folder_.string() + ".tally"); },
       1, 200},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    std::filesystem::remove_all(folder_);
    // The tally lies beside the cache folder, not in it, so removing the folder leaves it behind.
    // Without this line the next case would start with the tally of the last one.
    std::filesystem::remove(folder_.string() + ".tally");
    std::filesystem::create_directories(folder_);
    AddFile("a.png", 100, 1000);
    AddFile("sub/b.png", 100, 1001);
    {
      // The block ends the first session before the folder changes, so the second can know the old
      // state only from the saved tally.
      CacheContents first;
      first.SetFolder(IDFile(folder_.string()));
      ASSERT_TRUE(first.TrimIfOverLimit());
      EXPECT_EQ(first.Walks(), 1u) << "no tally yet: the first start walks";
      ASSERT_TRUE(first.TrimIfOverLimit());
      EXPECT_EQ(first.Walks(), 1u) << "the quit does not walk";
    }
    // Past the file system's time-stamp granularity, so that a change shows.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    testCase.change();
    // A new object counts its walks from 0, so the number below belongs to this session alone.
    CacheContents second;
    second.SetFolder(IDFile(folder_.string()));
    ASSERT_TRUE(second.TrimIfOverLimit());
    EXPECT_EQ(second.Walks(), testCase.walks);
    EXPECT_EQ(second.GetStoredSize(), testCase.size);
  }
}

TEST_F(CacheContentsTest, TheCachesOwnChangesKeepTheTallyAndATrimNeedsTheAges) {
  AddFile("old.png", 600'000, 1000);
  AddFile("new.png", 600'000, 2000);
  {
    CacheContents session;
    session.SetFolder(IDFile(folder_.string()));
    ASSERT_TRUE(session.TrimIfOverLimit());
    ASSERT_EQ(session.Walks(), 1u);
    // A download committed into the folder, as the transfers do on their threads.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    IDFile temporary;
    const IDFile target((folder_ / "downloaded.png").string());
    ASSERT_EQ(CacheDownload::CreateTemporaryFile(target, temporary), kSuccess);
    // The unnamed stream is closed at the end of this statement, so all 1,000 bytes are in the
    // file before the commit renames it.
    std::ofstream(temporary.GetPath(), std::ios::binary) << std::string(1000, 'd');
    ASSERT_EQ(CacheDownload::CommitTemporaryFile(temporary, target), kSuccess);
    ASSERT_TRUE(session.TrimIfOverLimit());
    EXPECT_EQ(session.Walks(), 1u) << "the cache's own change needs no walk";
    // 1,200,000 bytes plus the 1,000 downloaded. With no new walk, the commit itself must have
    // brought the size up to date.
    EXPECT_EQ(session.GetStoredSize(), 1'201'000u);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  CacheContents next;
  next.SetFolder(IDFile(folder_.string()));
  next.SetLimit(kMegabyte);
  // The tally gives 1,201,000 bytes, over the limit, but no ages to choose by. Deleting old.png
  // leaves 601,000, below 786,432, so new.png and the download stay.
  ASSERT_TRUE(next.TrimIfOverLimit());
  EXPECT_EQ(next.Walks(), 1u) << "over the limit: the trim walks for the files' ages";
  EXPECT_FALSE(std::filesystem::exists(folder_ / "old.png")) << "the oldest file went";
  EXPECT_EQ(next.GetStoredSize(), RemainingBytes());
  // A third session without a limit shows that the trim's own deletions went into the saved tally:
  // it gets the right size without a walk.
  CacheContents after;
  after.SetFolder(IDFile(folder_.string()));
  ASSERT_TRUE(after.TrimIfOverLimit());
  EXPECT_EQ(after.Walks(), 0u) << "the trim kept the tally";
  EXPECT_EQ(after.GetStoredSize(), RemainingBytes());
}

}  // namespace
