// Identifiers cut from asset and workflow URLs, and the API URLs built from them.
#include <gtest/gtest.h>

#include <string>

#include "korvex/KorvexURLs.h"

namespace {

// Checks the string functions that cut a link URL into its parts and those that put API URLs
// together, without a host session. Two tables pair a URL with the parts expected of it, and a
// failed check prints the URL so that its row can be found. The build checks compare whole
// strings, so a moved slash or a changed parameter fails them.
struct AssetURLCase {
  std::string url;
  std::string base;
  std::string assetID;
};

// The base is the text before the marker, without a trailing slash. A URL with no marker comes
// back whole as the base, with an empty identifier, as in the photo.jpg row.
TEST(KorvexURLsTest, SplitsAssetURLs) {
  const AssetURLCase cases[] = {
      {"https://dam.example.net/api/v4/media/ABC/?versions=0", "https://dam.example.net", "ABC"},
      {"https://dam.example.net/v4/media/ABC", "https://dam.example.net", "ABC"},
      {"https://dam.example.net/v4/media/ABC/rest/more", "https://dam.example.net", "ABC"},
      // The longer marker wins even when the shorter one occurs first.
      {"https://h/v4/media/X/api/v4/media/Y/", "https://h/v4/media/X", "Y"},
      {"https://h/tenant/api/v4/media/", "https://h/tenant", ""},
      {"https://cdn.korvex.com/pictures/photo.jpg", "https://cdn.korvex.com/pictures/photo.jpg", ""},
      // The identifier is one path segment: a query or a fragment ends it.
      {"https://dam.example.net/v4/media/A?x=1", "https://dam.example.net", "A"},
      {"https://dam.example.net/v4/media/A#part", "https://dam.example.net", "A"},
      {"https://dam.example.net/api/v4/media/A?x=1/y", "https://dam.example.net", "A"},
      {"https://dam.example.net/v4/media/A#f/g?q", "https://dam.example.net", "A"},
      {"https://dam.example.net/v4/media/?x=1", "https://dam.example.net", ""},
  };
  for (const AssetURLCase& testCase : cases) {
    KorvexURLs::AssetAddress address = KorvexURLs::SplitAssetURL(testCase.url);
    EXPECT_EQ(address.base, testCase.base) << testCase.url;
    EXPECT_EQ(address.assetID, testCase.assetID) << testCase.url;
  }
}

struct WorkflowURLCase {
  std::string url;
  std::string jobID;
  std::string assetID;
};

// Parts are counted from the end, and a segment counts only when a slash stands before it.
// "two/slashes/x" drops "x" and yields "slashes" as the asset, but "two" has no slash before it,
// so the job stays empty.
TEST(KorvexURLsTest, SplitsWorkflowURLs) {
  const WorkflowURLCase cases[] = {
      {"https://wf.example.net/workflow/asset/J/M/", "J", "M"},
      {"https://wf.example.net/workflow/asset/J/M/brochure.indd", "J", "M"},
      // Nothing after M: the last segment dropped is M itself.
      {"https://wf.example.net/workflow/asset/J/M", "asset", "J"},
      {"no-slash-at-all", "", ""},
      {"one/slash", "", ""},
      {"two/slashes/x", "", "slashes"},
  };
  for (const WorkflowURLCase& testCase : cases) {
    KorvexURLs::WorkflowAddress address = KorvexURLs::SplitWorkflowURL(testCase.url);
    EXPECT_EQ(address.jobID, testCase.jobID) << testCase.url;
    EXPECT_EQ(address.assetID, testCase.assetID) << testCase.url;
  }
}

TEST(KorvexURLsTest, BuildsAPIURLs) {
  EXPECT_EQ(KorvexURLs::AssetStateURL("P", "ABC"), "P/api/v4/media/ABC/?versions=0");
  EXPECT_EQ(KorvexURLs::AssetDownloadURL("P", "ABC"), "P/api/v4/media/ABC/download/?type=original");
  EXPECT_EQ(KorvexURLs::AssetPageURL("P", "ABC"), "P/media/?mediaId=ABC");
  // The account URL is joined as it is, so it must bring its own final slash; an empty one leaves
  // a relative URL.
  EXPECT_EQ(KorvexURLs::WorkflowStateURL("https://acct.example.net/", "J"),
            "https://acct.example.net/api/workflow/jobs/J/media");
  EXPECT_EQ(KorvexURLs::WorkflowStateURL("", "J"), "api/workflow/jobs/J/media");
}

}  // namespace
