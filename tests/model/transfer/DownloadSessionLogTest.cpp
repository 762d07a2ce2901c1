// Records of "VCHTTPDownload.log" written by transfers that run at the same
// time (a batch of renditions fetched in parallel) each stay in one piece.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "transfer/DownloadSessionLog.h"
#include "vctest/ScopedEnvironment.h"
#include "vctest/TempFolder.h"

namespace {

TEST(DownloadSessionLogTest, TwoRecordsOpenAtTheSameTimeAreWrittenWhole) {
  vctest::TempFolder documents("download-log");
  vctest::ScopedEnvironment environment;
  environment.Set("XDG_DOCUMENTS_DIR", documents.path().string());

  // Both records grow well past a stdio buffer while the other is open.
  const std::string lineA(1500, 'a');
  const std::string lineB(1500, 'b');
  std::string expectedA;
  std::string expectedB;
  {
    auto first = std::make_unique<DownloadSessionLog>(true);
    auto second = std::make_unique<DownloadSessionLog>(true);
    ASSERT_TRUE(first->IsOpen());
    ASSERT_TRUE(second->IsOpen());
    for (int line = 0; line < 8; ++line) {
      first->Print("%s\n", lineA.c_str());
      second->Print("%s\n", lineB.c_str());
      expectedA += lineA + "\n";
      expectedB += lineB + "\n";
    }
    second.reset();
    first.reset();
  }
  const std::string log = vctest::TempFolder::readFile(documents.path() / "VCHTTPDownload.log");
  EXPECT_EQ(log, expectedB + "\n\n\n" + expectedA + "\n\n\n") << "records in the order they closed, each whole";
}

}  // namespace
