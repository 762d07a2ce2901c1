// Downloads commit into the cache folder on worker threads while the cache
// follows its tally on the main thread: every commit moves the tally, none is
// taken for a change behind its back, and the tally ends where a walk does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "IDFile.h"
#include "cache/CacheContents.h"
#include "cache/CacheDownload.h"
#include "cache/CacheFolder.h"
#include "vctest/TempFolder.h"

namespace {

TEST(CacheTallyConcurrencyTest, CommitsOnManyThreadsKeepTheTallyTrue) {
  constexpr int kThreads = 8;
  constexpr int kFilesEach = 40;
  vctest::TempFolder temp("vccachetally");
  IDFile folder;
  ASSERT_TRUE(CacheFolder::MakeCacheFolder(IDFile(temp.path().string()), folder));
  CacheContents contents;
  contents.SetFolder(folder);
  ASSERT_TRUE(contents.TrimIfOverLimit());
  ASSERT_EQ(contents.Walks(), 1u);

  std::vector<std::thread> workers;
  for (int worker = 0; worker < kThreads; ++worker) {
    workers.emplace_back([&folder, worker] {
      for (int index = 0; index < kFilesEach; ++index) {
        const IDFile target(folder.GetPath() + "/w" + std::to_string(worker) + "-" + std::to_string(index) + ".bin");
        IDFile temporary;
        if (CacheDownload::CreateTemporaryFile(target, temporary) != kSuccess) continue;
        std::ofstream(temporary.GetPath(), std::ios::binary) << std::string(100 + index, 'x');
        CacheDownload::CommitTemporaryFile(temporary, target);
      }
    });
  }
  for (int round = 0; round < 20; ++round) contents.TrimIfOverLimit();
  for (std::thread& worker : workers) worker.join();
  ASSERT_TRUE(contents.TrimIfOverLimit());
  EXPECT_EQ(contents.Walks(), 1u) << "no commit looked like a change behind the tally's back";
  uint64 expected = 0;
  for (int index = 0; index < kFilesEach; ++index) expected += kThreads * static_cast<uint64>(100 + index);
  EXPECT_EQ(contents.GetStoredSize(), expected);
  EXPECT_EQ(contents.Measure(false), expected) << "a walk finds what the tally says";
}

}  // namespace
