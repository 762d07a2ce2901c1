// The process-wide parts of the value facilities under concurrent use:
// the replaceable clock and the string tables.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "IDTime.h"
#include "PMString.h"
#include "plugins/StringTables.h"

namespace {

// Lets threads read the process-wide clock and string tables while another changes them, and
// counts results that no valid state could have given. Each reader loops until a stop flag is set
// and is joined before the count is checked. The clock is put back after each test, because it is
// shared by the whole process.
class IDTimeClockTest : public testing::Test {
 protected:
  void TearDown() override { IDTime::SetClockForTesting(nullptr); }
};

TEST_F(IDTimeClockTest, ClockMayBeSwappedWhileOtherThreadsRead) {
  std::atomic<bool> stop{false};
  std::atomic<uint64> bad{0};
  std::vector<std::thread> readers;
  for (int index = 0; index < 2; ++index) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        const uint64 ticks = IDTime::CurrentTime().GetTime();
        // Valid are the 1 and 2 of the installed clocks, or a real time, which lies above the Unix
        // epoch.
        if (ticks != 1 && ticks != 2 && ticks < IDTime::kUnixEpochTicks) bad.fetch_add(1);
      }
    });
  }
  for (int round = 0; round < 2000; ++round) {
    IDTime::SetClockForTesting([round] { return uint64(round % 2 + 1); });
    // Every third round goes back to the real clock, so readers also meet the change between the
    // two kinds.
    if (round % 3 == 0) IDTime::SetClockForTesting(nullptr);
  }
  stop.store(true);
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(bad.load(), 0u);
}

TEST(StringTablesConcurrency, TranslateWhileTablesChange) {
  StringTables& tables = StringTables::Instance();
  tables.RemoveAll();
  tables.Add("en_US", "kKey", "English");
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::thread reader([&] {
    while (!stop.load()) {
      PMString text("kKey");
      text.Translate();
      const std::string translated = text.GetUTF8String();
      // The key itself is a valid answer: for a moment after RemoveAll there is no entry to
      // translate it with.
      if (translated != "English" && translated != "Deutsch" && translated != "kKey") bad.fetch_add(1);
    }
  });
  for (int round = 0; round < 2000; ++round) {
    tables.SetLocale(round % 2 == 0 ? "de_DE" : "en_US");
    tables.Add("de_DE", "kKey", "Deutsch");
    if (round % 5 == 0) tables.RemoveAll();
    tables.Add("en_US", "kKey", "English");
  }
  stop.store(true);
  reader.join();
  // The tables are a single instance, so they are emptied and the locale put back for other tests.
  tables.RemoveAll();
  tables.SetLocale(StringTables::kDefaultLocale);
  EXPECT_EQ(bad.load(), 0);
}

}  // namespace
