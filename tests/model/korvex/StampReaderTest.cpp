// The stamp readers on the stamp layouts and on damaged stamps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "korvex/StampReader.h"

namespace {

using std::nullopt;
using std::optional;
using std::string;

// nullopt stands for a member that was not found, an empty string for one that is there with an
// empty value. The cases "NoMetadata" and "EmptyValues" tell the two apart.
struct AssetStampCase {
  string name;
  string stamp;
  optional<string> lowURL;
  optional<string> extension;
};

class AssetStampTest : public ::testing::TestWithParam<AssetStampCase> {};

TEST_P(AssetStampTest, ReadsLowURLAndExtension) {
  const AssetStampCase& testCase = GetParam();
  StampReader::AssetMetadata metadata = StampReader::ReadAssetMetadata(WideString(testCase.stamp));
  // The result is compared as UTF-8, so the case with the bytes C3 A4 also shows that the way
  // through WideString and back keeps them.
  EXPECT_EQ(metadata.lowURL, testCase.lowURL);
  EXPECT_EQ(metadata.extension, testCase.extension);
}

// The reader looks for the low URL first and for the extension from where that value ended.
// Without a low URL the extension is still found, as "OnlyExtension" shows. A value with no
// closing quote counts as missing, and a blank after the colon hides the member, because the key
// is matched together with the colon and the opening quote.
INSTANTIATE_TEST_SUITE_P(
    Stamps, AssetStampTest,
    ::testing::Values(
        AssetStampCase{"Complete",
                       "http korvex low 133 2048 {\"Data\":{\"LowURL\":\"https://cdn.example.net/r/A.jpg\","
                       "\"HighExt\":\"tif\"}}",
                       "https://cdn.example.net/r/A.jpg", "tif"},
        AssetStampCase{"EmptyValues", "http korvex high 1 2 {\"Data\":{\"LowURL\":\"\",\"HighExt\":\"\"}}", "", ""},
        // The value ends at the quote inside it; the extension is then searched from that quote.
        AssetStampCase{"QuoteInsideLowURL",
                       "http korvex low 1 2 {\"Data\":{\"LowURL\":\"https://cdn/a\"b.jpg\",\"HighExt\":\"png\"}}",
                       "https://cdn/a", "png"},
        AssetStampCase{"NoMetadata", "http korvex low 1 2", nullopt, nullopt},
        AssetStampCase{"OnlyExtension", "http korvex high 1 2 {\"Data\":{\"HighExt\":\"psd\"}}", nullopt, "psd"},
        // An extension key before the low URL is not read once the low URL was found.
        AssetStampCase{"ExtensionBeforeLowURL",
                       "x {\"Data\":{\"HighExt\":\"psd\",\"LowURL\":\"https://cdn/l.jpg\"}}", "https://cdn/l.jpg",
                       nullopt},
        AssetStampCase{"UnterminatedLowURL", "x {\"Data\":{\"LowURL\":\"https://cdn/l.jpg", nullopt, nullopt},
        AssetStampCase{"BlankAfterColonIsNotRecognised", "x {\"Data\":{\"LowURL\": \"https://cdn/l.jpg\"}}", nullopt,
                       nullopt},
        AssetStampCase{"NonASCIIValue", "x {\"Data\":{\"LowURL\":\"https://cdn/\xC3\xA4.jpg\"}}",
                       "https://cdn/\xC3\xA4.jpg", nullopt},
        AssetStampCase{"Empty", "", nullopt, nullopt}),
    [](const ::testing::TestParamInfo<AssetStampCase>& info) { return info.param.name; });

struct WorkflowStampCase {
  string name;
  string stamp;
  optional<string> version;
  optional<string> fileName;
  optional<string> highURL;
};

class WorkflowStampTest : public ::testing::TestWithParam<WorkflowStampCase> {};

TEST_P(WorkflowStampTest, ReadsVersionNameAndHighURL) {
  const WorkflowStampCase& testCase = GetParam();
  StampReader::WorkflowMetadata metadata = StampReader::ReadWorkflowMetadata(WideString(testCase.stamp));
  EXPECT_EQ(metadata.version, testCase.version);
  // This must be an ASSERT: the block below dereferences the expected name whenever the reader
  // found one, which is only valid if both are present.
  ASSERT_EQ(metadata.name.has_value(), testCase.fileName.has_value());
  if (metadata.name) {
    EXPECT_EQ(metadata.name->GetSystemString(), *testCase.fileName);
  }
  EXPECT_EQ(metadata.highURL, testCase.highURL);
}

// Version, name and high URL are searched in that order, each from where the last one found ended.
// In "NameBeforeVersion" the version 4 moves the position past the name, the name is missed, and
// the high URL is then searched from the start and found. In "HighURLBeforeName" the name is found
// last in the text, so nothing follows it and the earlier URL is missed.
INSTANTIATE_TEST_SUITE_P(
    Stamps, WorkflowStampTest,
    ::testing::Values(
        WorkflowStampCase{"Complete",
                          "http korvex wf 3 {\"Data\":{\"Version\":\"3\",\"Name\":\"Brochure.indd\","
                          "\"HighURL\":\"https://files.example.net/B.indd\"}}",
                          "3", "Brochure.indd", "https://files.example.net/B.indd"},
        WorkflowStampCase{"NoMetadata", "http korvex wf 3", nullopt, nullopt, nullopt},
        // Without a name the high URL is searched from the start again.
        WorkflowStampCase{"NoName", "http korvex wf 2 {\"Data\":{\"Version\":\"2\",\"HighURL\":\"https://f/x\"}}", "2",
                          nullopt, "https://f/x"},
        // A name before the version is not found once the version moved the position past it.
        WorkflowStampCase{"NameBeforeVersion",
                          "x {\"Data\":{\"Name\":\"a.indd\",\"Version\":\"4\",\"HighURL\":\"https://f/y\"}}", "4",
                          nullopt, "https://f/y"},
        // A high URL before the name is not found.
        WorkflowStampCase{"HighURLBeforeName",
                          "x {\"Data\":{\"HighURL\":\"https://f/z\",\"Version\":\"1\",\"Name\":\"n\"}}", "1", "n",
                          nullopt},
        WorkflowStampCase{"QuoteInsideName",
                          "x {\"Data\":{\"Version\":\"1\",\"Name\":\"a\"b\",\"HighURL\":\"https://f/q\"}}", "1", "a",
                          "https://f/q"},
        WorkflowStampCase{"UnterminatedHighURL", "x {\"Data\":{\"Version\":\"1\",\"Name\":\"n\",\"HighURL\":\"https",
                          "1", "n", nullopt}),
    [](const ::testing::TestParamInfo<WorkflowStampCase>& info) { return info.param.name; });

// An empty stamp gives 0, one containing "low" gives 1 and the other stamps here give 2. The word
// is matched as a plain part of the text, so "lower" also gives 1, but case counts: "LowURL"
// inside a high stamp leaves it at 2. The metadata marker needs no colon, as the stamp that ends
// right after "Data" and its quote shows.
TEST(StampMarkersTest, MetadataMarkerAndResolutionWord) {
  struct Case {
    string stamp;
    bool hasMetadata;
    int32 resolution;
  };
  const Case cases[] = {
      {"", false, 0},
      {"http korvex low 1 2", false, 1},
      {"http korvex high 1 2 {\"Data\":{\"LowURL\":\"u\"}}", true, 2},
      {"http web 1 2", false, 2},
      {"http korvex wf 3 {\"Data\":{}}", true, 2},
      {"{\"Data\"", true, 2},
      {"http korvex lower", false, 1},
  };
  // The cases share one test, so EXPECT lets the later ones run after a mismatch, and the printed
  // stamp tells which one failed.
  for (const Case& testCase : cases) {
    WideString stamp(testCase.stamp);
    EXPECT_EQ(StampReader::HasMetadata(stamp), testCase.hasMetadata) << testCase.stamp;
    EXPECT_EQ(StampReader::ResolutionOfStamp(stamp), testCase.resolution) << testCase.stamp;
  }
}

}  // namespace
