// The handler's pure pieces: stamp equivalence, the download answer, and
// the host's file types by extension.
#include <gtest/gtest.h>

#include <string>

#include "FileTypeRegistry.h"
#include "links/DownloadAnswer.h"
#include "links/StampEquivalence.h"

namespace {

// Each row is checked in both orders, so neither `first` nor `second` stands for the stored or the
// newer stamp.
struct StampCase {
  const char* name;
  std::u16string first;
  std::u16string second;
  bool equivalent;
};

TEST(StampEquivalenceTest, ComparesOnlyWhatComesBeforeTheMetadata) {
  const std::u16string asset = u"http korvex high 133000000000000000 2048";
  const std::u16string metadata = u" {\"Data\":{\"LowURL\":\"http://h/low.jpg\",\"HighExt\":\"jpg\"}}";
  // The metadata begins at a blank directly followed by `{"Data"`. Cut there, `http web 5 6
  // {"Data":{}}` leaves `http web 5 6`, which equals the bare stamp. What is left must match in
  // full length: `5 6` and `5 66` differ although one begins with the other.
  const StampCase cases[] = {
      {"identical", asset + metadata, asset + metadata, true},
      {"metadata differs", asset + metadata, asset + u" {\"Data\":{\"LowURL\":\"http://other/x.png\"}}", true},
      {"size differs", asset + metadata, u"http korvex high 133000000000000000 2049" + metadata, false},
      {"time differs", asset + metadata, u"http korvex high 133000000000000001 2048" + metadata, false},
      {"resolution differs", asset + metadata, u"http korvex low 133000000000000000 2048" + metadata, false},
      {"web stamp against itself with metadata", u"http web 5 6", u"http web 5 6 {\"Data\":{}}", true},
      {"no marker compared whole", u"http web 5 6", u"http web 5 7", false},
      {"prefix of the other", u"http web 5 6", u"http web 5 66", false},
      {"both empty", u"", u"", true},
      {"empty against a stamp", u"", u"http web 5 6", false},
      {"marker without the blank is content", u"http web 5 6{\"Data\"", u"http web 5 6", false},
  };
  for (const StampCase& c : cases) {
    EXPECT_EQ(StampsEquivalent(WideString(c.first), WideString(c.second)), c.equivalent) << c.name;
    // Only one of the two stamps may carry metadata, so the swapped call shows that the cut is
    // made on either argument.
    EXPECT_EQ(StampsEquivalent(WideString(c.second), WideString(c.first)), c.equivalent) << c.name << " (swapped)";
  }
}

TEST(DownloadAnswerTest, TakesTheFileURLAsTheJSONStringItIs) {
  const struct {
    const char* answer;
    const char* url;
  } cases[] = {
      {R"({"s3_file":"http://h/_files/A?expires=1&sig=x","size":3})", "http://h/_files/A?expires=1&sig=x"},
      {R"({"url":"http://h/x"})", ""},
      {R"({"s3_file":"http://h/unterminated)", ""},
      {R"({"s3_file":""})", ""},
      {R"({"s3_file" : "http://h/spaced"})", ""},
      {R"({"s3_file":"first","s3_file":"second"})", "first"},
      {R"({"s3_file":"a\"b"})", ""},  // decodes to a quote
      {R"({"s3_file":"https:\/\/store.example\/A1?x=1\u0026sig=a%2Bb"})", "https://store.example/A1?x=1&sig=a%2Bb"},
      {R"({"s3_file":"http:\/\/h\/caf\u00e9\/\ud83d\udcf7"})", "http://h/caf\xc3\xa9/\xf0\x9f\x93\xb7"},
      {R"({"s3_file":"http://h/\ud83d"})", ""},     // a lone surrogate
      {R"({"s3_file":"http://h/\x41"})", ""},       // no such escape
      {R"({"s3_file":"http://h/a\r\nb"})", ""},     // a control character in a URL
      {"{\"s3_file\":\"http://h/\xff\"}", ""},      // not UTF-8
      {R"({"s3_file":"http://h/\\"})", "http://h/\\"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileURLOfDownloadAnswer(c.answer), c.url) << c.answer;
}

TEST(FileTypeRegistryTest, FindsTypesByTheExtensionOfTheLastSegment) {
  const struct {
    const char* path;
    // The expected extension is in lower case whatever the path uses. Only a dot inside the last
    // segment counts, with text on both sides of it: `.png` and `name.` find nothing, and neither
    // does `folder.tif/picture`.
    const char* extension;  // nullptr: no entry
  } cases[] = {
      {"/v4/media/A1/photo.eps", "eps"},
      {"/v4/media/A1/PHOTO.JPG", "jpg"},
      {"folder.tif/picture", nullptr},
      {"/a/b.c/file.pdf", "pdf"},
      {"/v4/media/A1", nullptr},
      {"/a/archive.unknownext", nullptr},
      {"/a/.png", nullptr},
      {"/a/name.", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const FileTypeInfoID id = FileTypeRegistry::GetFileTypeInfoIDForFile(WideString(c.path));
    // The info is fetched even for an invalid ID, because callers may chain the two lookups
    // without a check and then get an empty info.
    const FileTypeInfo info = FileTypeRegistry::GetCurrentFileTypeInfo(id);
    if (c.extension == nullptr) {
      EXPECT_EQ(id, kInvalidFileTypeInfoID) << c.path;
      EXPECT_TRUE(info.IsEmpty()) << c.path;
    } else {
      EXPECT_NE(id, kInvalidFileTypeInfoID) << c.path;
      EXPECT_EQ(info.GetExtension().GetUTF8String(), c.extension) << c.path;
      EXPECT_EQ(info.GetID(), id) << c.path;
    }
  }
  // An ID that no registered type has gives an empty info too, not just the invalid constant.
  EXPECT_TRUE(FileTypeRegistry::GetCurrentFileTypeInfo(100000).IsEmpty());
  EXPECT_EQ(FileTypeRegistry::GetCurrentFileTypeInfo(FileTypeRegistry::GetFileTypeInfoIDForExtension(WideString("EPS")))
                .GetDescription()
                .GetUTF8String(),
            "application/postscript");
}

}  // namespace
