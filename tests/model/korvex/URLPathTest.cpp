// File names and extensions of URL paths.
#include <gtest/gtest.h>

#include <string>

#include "korvex/URLPath.h"

namespace {

// Runs tables of paths, URLs and names through URLPath and compares what comes back as plain
// strings. The first test hands the segment that LastSegment returned on to Extension, so a wrong
// segment can fail both checks of a row. The first two tests print the failing input, so a new
// case needs only a new row.
TEST(URLPathTest, LastSegmentAndExtension) {
  struct Case {
    std::string path;
    std::string segment;
    std::string extension;
  };
  // The extension comes from the last segment alone: "/a.b/c" has none, since its dot belongs to a
  // folder.
  const Case cases[] = {
      {"/a/b/photo.JPG", "photo.JPG", "JPG"}, {"/a/b/", "", ""},         {"photo", "photo", ""},
      {"/a/archive.tar.gz", "archive.tar.gz", "gz"}, {"/a.b/c", "c", ""}, {"", "", ""},
      {"/a/name.", "name.", ""},
  };
  for (const Case& testCase : cases) {
    WideString segment = URLPath::LastSegment(WideString(testCase.path));
    EXPECT_EQ(segment.GetSystemString(), testCase.segment) << testCase.path;
    EXPECT_EQ(URLPath::Extension(segment).GetSystemString(), testCase.extension) << testCase.path;
  }
}

TEST(URLPathTest, LowerCaseExtensionOfURLIgnoresQueryAndFragment) {
  struct Case {
    std::string url;
    std::string extension;
  };
  // Reading on past "?" or "#" would give "y" or "tif" here, and a bare host must not give "net".
  const Case cases[] = {
      {"https://cdn.example.net/r/A.JPG?sig=x.y", "jpg"},
      {"https://cdn.example.net/r/A.Png#frag.tif", "png"},
      {"https://cdn.example.net/r/", ""},
      {"https://cdn.example.net", ""},
      {"", ""},
  };
  for (const Case& testCase : cases) EXPECT_EQ(URLPath::LowerCaseExtensionOfURL(testCase.url), testCase.extension) << testCase.url;
}

TEST(URLPathTest, WithExtensionReplacesOrAppends) {
  struct Case {
    std::string name;
    std::string extension;
    std::string result;
  };
  const Case cases[] = {
      {"photo.png", "jpg", "photo.jpg"}, {"ABC", "tif", "ABC.tif"}, {"a.b.c", "d", "a.b.d"}, {"ABC", "", "ABC"},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(URLPath::WithExtension(WideString(testCase.name), WideString(testCase.extension)).GetSystemString(),
              testCase.result);
  }
}

}  // namespace
