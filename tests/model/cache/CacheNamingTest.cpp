// The cache file names: the three naming schemes with ordinary pieces, and the
// safe-name rule with hostile pieces, each written into a real folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FileUtils.h"
#include "IDFile.h"
#include "cache/CacheDownload.h"
#include "cache/CacheNaming.h"
#include "vctest/TempFolder.h"

namespace {

using namespace std::string_literals;

// The origin tag of an ordinary service.
const std::string& Tag() {
  // The tag is computed on the first call and then shared. The expected names in these tests are
  // built from the same value, so they do not depend on which digits the tag has.
  static const std::string tag = CacheNaming::OriginTag("https", "dam.test");
  return tag;
}

// `name` already holds the result: the naming call runs while the table is built, so one table can
// mix the naming schemes and the loop just compares two strings.
struct OrdinaryCase {
  const char* label;
  std::string name;
  std::string expected;
};

// Resolution 1 is written as "low", 2 as "high", and 0 as "high" too. An empty piece keeps its
// separators: an empty identifier and name with version "1" give "--1-" after the tag. The last
// case sits exactly on the length budget and must come back uncut;
// LongNamesAreCutDeterministicallyAndKeepTheirExtension takes the name one byte longer.
TEST(CacheNamingTest, OrdinaryPiecesGiveTheNamesUnchanged) {
  const std::vector<OrdinaryCase> cases = {
      {"high-resolution original", CacheNaming::AssetFileName(Tag(), 1234, 2, "A1B2", "photo.tif"),
       "korvex-" + Tag() + "-1234-high-A1B2-photo.tif"},
      {"low-resolution rendition", CacheNaming::AssetFileName(Tag(), 1234, 1, "A1B2", "photo.jpg"),
       "korvex-" + Tag() + "-1234-low-A1B2-photo.jpg"},
      {"undecided resolution is high", CacheNaming::AssetFileName(Tag(), 1234, 0, "A1B2", "photo.tif"),
       "korvex-" + Tag() + "-1234-high-A1B2-photo.tif"},
      {"web link", CacheNaming::WebLinkFileName("https", Tag(), 1234, 5000, "pic.png"), "https-" + Tag() + "-1234-5000-pic.png"},
      {"workflow file", CacheNaming::WorkflowFileName(Tag(), "A1B2", "3", "layout.indd"), "korvex-wf-" + Tag() + "-A1B2-3-layout.indd"},
      {"full host time", CacheNaming::AssetFileName(Tag(), 133'500'000'000'000'000ULL, 2, "x9", "a.psd"),
       "korvex-" + Tag() + "-133500000000000000-high-x9-a.psd"},
      {"non-ASCII display name", CacheNaming::AssetFileName(Tag(), 7, 1, "A1", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7.jpg"),
       "korvex-" + Tag() + "-7-low-A1-Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7.jpg"},
      {"percent-encoded short name", CacheNaming::WebLinkFileName("http", Tag(), 1, 2, "my%20pic%C3%A9.png"),
       "http-" + Tag() + "-1-2-my%20pic%C3%A9.png"},
      {"dots inside a name", CacheNaming::AssetFileName(Tag(), 1, 2, "A.B", "photo..final.tif"),
       "korvex-" + Tag() + "-1-high-A.B-photo..final.tif"},
      {"percent sign", CacheNaming::WebLinkFileName("https", Tag(), 1, 2, "100%.png"), "https-" + Tag() + "-1-2-100%.png"},
      {"empty pieces", CacheNaming::WorkflowFileName(Tag(), "", "1", ""), "korvex-wf-" + Tag() + "--1-"},
      {"exactly the longest name", CacheNaming::SafeFileName(std::string(CacheNaming::kMaximumFileNameBytes, 'n')),
       std::string(CacheNaming::kMaximumFileNameBytes, 'n')},
  };
  for (const OrdinaryCase& testCase : cases) {
    EXPECT_EQ(testCase.name, testCase.expected) << testCase.label;
  }
}

// True when `text` is well-formed UTF-8.
bool IsValidUTF8(const std::string& text) {
  std::u16string ignored;
  std::size_t index = 0;
  while (index < text.size()) {
    const auto lead = static_cast<unsigned char>(text[index]);
    // The lead byte gives the length of the sequence. Bytes 0x80 to 0xC1 give 0: they are
    // continuation bytes, or the leads 0xC0 and 0xC1, which could only start an overlong form. So
    // "\xC0\xAF" fails at its first byte.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // A length of 0 has to end the loop here, since the index would never advance. The second test
    // finds a cut sequence and keeps the reads below in range: in "abc\xE2\x82" the lead at index
    // 3 asks for 3 bytes, and 6 is more than the size of 5.
    if (length == 0 || index + length > text.size()) return false;
    for (std::size_t offset = 1; offset < length; ++offset) {
      // A continuation byte has the top bits 10, so masking with 0xC0 must leave 0x80.
      if ((static_cast<unsigned char>(text[index + offset]) & 0xC0) != 0x80) return false;
    }
    index += length;
  }
  return true;
}

bool HasControlByte(const std::string& text) {
  for (const char character : text) {
    // Where plain char is signed, a byte from 0x80 up is negative and would pass as less than
    // 0x20; the cast keeps the bytes of accented letters from counting as controls.
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  // In UTF-8 these controls take two bytes, so they are searched for as pairs. A lone 0x80 or 0x85
  // proves nothing, as it may be the tail of an ordinary character.
  return text.find("\xC2\x80") != std::string::npos || text.find("\xC2\x85") != std::string::npos;
}

// Says which argument of a naming call carries the hostile text. It is the parameter of
// HostilePieceTest, and NameWith turns it into a call.
enum class Piece { kDisplayName, kAssetID, kVersion, kShortName, kScheme };

// Puts the hostile text in one place and ordinary values in the others, so a failure points at
// that place. The tag, time and version used as ordinary values are never empty or zero, because
// the naming calls answer such input with an empty name.
std::string NameWith(Piece piece, const std::string& hostile) {
  switch (piece) {
    case Piece::kDisplayName:
      return CacheNaming::AssetFileName(Tag(), 1234, 2, "A1B2", hostile);
    case Piece::kAssetID:
      return CacheNaming::AssetFileName(Tag(), 1234, 1, hostile, "photo.jpg");
    case Piece::kVersion:
      return CacheNaming::WorkflowFileName(Tag(), "A1B2", hostile, "layout.indd");
    case Piece::kShortName:
      return CacheNaming::WebLinkFileName("https", Tag(), 1234, 5000, hostile);
    case Piece::kScheme:
      return CacheNaming::WebLinkFileName(hostile, Tag(), 1234, 5000, "pic.png");
  }
  // Reached only by a value outside the enumeration. The empty name then fails the first assertion
  // of the test.
  return {};
}

// `piece` is a std::string so that it can hold a NUL. The literals with NUL carry the `s` suffix,
// which keeps their full length: "a\0b"s has 3 bytes, where a plain C string would end after the
// "a".
struct HostileCase {
  const char* label;
  std::string piece;
};

const std::vector<HostileCase>& HostileCases() {
  static const std::vector<HostileCase> cases = {
      {"dot dot alone", ".."},
      {"dot alone", "."},
      {"parent then name", "../x"},
      {"deep escape", "../../../../etc/passwd"},
      {"absolute path", "/etc/passwd"},
      {"slash inside", "a/b"},
      {"backslashes", "..\\..\\x"},
      {"NUL", "a\0b"s},
      {"NUL alone", "\0"s},
      {"control characters", "a\x01\x1F\x7F\nb"},
      {"C1 control", "a\xC2\x85z"},
      {"300 bytes", std::string(300, 'x')},
      {"300 bytes and an extension", std::string(300, 'x') + ".tif"},
      {"long multi-byte text", std::string(150, 'a') + [] {
         // 150 letters and 80 characters of three bytes make 390 bytes. A cut at a fixed byte
         // count could fall inside one of those characters, which IsValidUTF8 would then report.
         std::string text;
         for (int count = 0; count < 80; ++count) text += "\xE2\x82\xAC";
         return text;
       }()},
      {"long hostile text", [] {
         // 360 bytes in which each third byte needs an escape, so escaping and shortening have to
         // work together on one name.
         std::string text;
         for (int count = 0; count < 120; ++count) text += "../";
         return text;
       }()},
      {"invalid UTF-8 bytes", "\xFF\xFE photo"},
      {"overlong slash", "\xC0\xAF"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"cut sequence", "abc\xE2\x82"},
      {"temporary download name", ".VCHTTP-abcdef.part"},
  };
  return cases;
}

// Holds no state of its own. Each parameter runs the whole table of hostile pieces in a temporary
// folder of its own, so files from one place never mix with those from another.
class HostilePieceTest : public ::testing::TestWithParam<Piece> {};

// Every hostile piece, in every place it can come from, yields one plain,
// valid name that creates exactly one file inside the cache folder.
TEST_P(HostilePieceTest, NameStaysOneFileInsideTheCacheFolder) {
  const vctest::TempFolder temp("vccachename");
  const std::filesystem::path cacheFolder = temp.makeFolder("VarnelConnector/Cache");
  // A set, because two pieces may lead to the same name; the second write then replaces the first
  // file, and the folder holds one file per distinct name.
  std::set<std::string> names;
  for (const HostileCase& testCase : HostileCases()) {
    SCOPED_TRACE(testCase.label);
    const std::string name = NameWith(GetParam(), testCase.piece);
    // Has to stop the test rather than go on, since front() below may not be called on an empty
    // string.
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), CacheNaming::kMaximumFileNameBytes);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find('\\'), std::string::npos);
    EXPECT_FALSE(HasControlByte(name)) << name;
    EXPECT_TRUE(IsValidUTF8(name)) << name;
    // The scheme comes first in a web link name, so with Piece::kScheme a piece such as ".." or
    // ".VCHTTP-abcdef.part" opens the name itself. In the other places a fixed prefix stands
    // before the piece.
    EXPECT_NE(name.front(), '.');
    EXPECT_FALSE(CacheDownload::IsTemporaryName(name));
    // This holds because a percent sign is left as it is: were it escaped, "a%2Fb" would turn into
    // "a%252Fb" on a second pass. It also means that a shortened name already fits and is not cut
    // again.
    EXPECT_EQ(CacheNaming::SafeFileName(name), name) << "a safe name is a fixed point of the rule";
    names.insert(name);

    // Built anew for each piece, because AppendName extends the object it is called on.
    IDFile file(cacheFolder.string());
    ASSERT_TRUE(file.AppendName(name)) << name;
    ASSERT_EQ(FileUtils::WriteFileAtomically(file, "content"), kSuccess) << name;
    EXPECT_EQ(std::filesystem::path(file.GetPath()).parent_path(), cacheFolder);
  }
  // One file per distinct name, all inside the folder, nothing beside it.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cacheFolder)) {
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    ++files;
  }
  // A lower count would mean that two names fell together on disk, a higher one that a write left
  // something besides its target.
  EXPECT_EQ(files, names.size());
  std::size_t besideCache = 0;
  // The walk starts at the temporary folder, which it does not report itself. A file that climbed
  // one level out of Cache would be missing from the count above but would show up here.
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) ++besideCache;
  EXPECT_EQ(besideCache, files + 2) << "only VarnelConnector, Cache and the cache files";
}

// The list is kept by hand: a new Piece needs an entry here and a case in NameWith, or it is not
// tested.
INSTANTIATE_TEST_SUITE_P(EveryPiece, HostilePieceTest,
                         ::testing::Values(Piece::kDisplayName, Piece::kAssetID, Piece::kVersion, Piece::kShortName,
                                           Piece::kScheme));

// Unlike OrdinaryCase, `name` is the input here; the loop passes it to SafeFileName.
struct RuleCase {
  const char* label;
  std::string name;
  std::string expected;
};

// Each unsafe byte becomes a percent sign and two upper-case hex digits. A dot is escaped only at
// the start of the name, so "../x" gives "%2E.%2Fx": first dot escaped, second kept, slash
// escaped. C1 controls run from C2 80 to C2 9F and have both bytes escaped, while C2 A0 just after
// them stays. Malformed sequences are escaped byte by byte.
TEST(CacheNamingTest, UnsafeBytesAreEscapedAsPercentAndHex) {
  const std::vector<RuleCase> cases = {
      {"slash", "a/b", "a%2Fb"},
      {"parent", "../x", "%2E.%2Fx"},
      {"dot dot", "..", "%2E."},
      {"backslash", "a\\b", "a%5Cb"},
      {"NUL", "a\0b"s, "a%00b"},
      {"controls", "\x01\x1F\x7F", "%01%1F%7F"},
      {"C1 control", "a\xC2\x85", "a%C2%85"},
      {"the first C1 control, U+0080", "a\xC2\x80", "a%C2%80"},
      {"the last C1 control, U+009F", "a\xC2\x9F", "a%C2%9F"},
      {"U+00A0 after the C1 range stays", "a\xC2\xA0", "a\xC2\xA0"},
      {"invalid bytes", "\xFF\xFEz", "%FF%FEz"},
      {"overlong slash", "\xC0\xAF", "%C0%AF"},
      {"cut sequence", "a\xE2\x82", "a%E2%82"},
      {"dot not first", "a.b", "a.b"},
      {"empty", "", ""},
  };
  for (const RuleCase& testCase : cases) {
    EXPECT_EQ(CacheNaming::SafeFileName(testCase.name), testCase.expected) << testCase.label;
  }
}

TEST(CacheNamingTest, LongNamesAreCutDeterministicallyAndKeepTheirExtension) {
  const std::string first = std::string(300, 'x') + ".tif";
  // As long as the first name, 304 bytes, and different only in byte 300. If the kept start were
  // all that remained beside the extension, the two links would share one cache file.
  const std::string second = std::string(299, 'x') + "y.tif";
  const std::string safeFirst = CacheNaming::SafeFileName(first);
  EXPECT_EQ(safeFirst, CacheNaming::SafeFileName(first));
  EXPECT_NE(safeFirst, CacheNaming::SafeFileName(second)) << "names that differ after the cut stay apart";
  EXPECT_LE(safeFirst.size(), CacheNaming::kMaximumFileNameBytes);
  EXPECT_TRUE(safeFirst.ends_with(".tif")) << safeFirst;
  EXPECT_TRUE(safeFirst.starts_with(std::string(150, 'x')));
  // One byte over the budget and without an extension, so the marker and the digits end the name.
  // They take 1 + 16 = 17 bytes, which is why '~' is looked for 17 bytes before the end.
  const std::string cut = CacheNaming::SafeFileName(std::string(CacheNaming::kMaximumFileNameBytes + 1, 'n'));
  EXPECT_EQ(cut.size(), CacheNaming::kMaximumFileNameBytes) << "cut to the budget, then '~' and 16 hex digits";
  EXPECT_EQ(cut[cut.size() - 17], '~');
}

// The identifiers imitate the other scheme, such as "1234-high-A1B2" or "wf-A1B2". The names stay
// apart through what follows "korvex-": "wf" in a workflow name, the tag in an asset name. The tag
// consists of hex digits, so it cannot begin with "w".
TEST(CacheNamingTest, WorkflowAndAssetNamesNeverCollide) {
  const std::vector<std::string> identifiers = {"A1B2", "wf", "wf-A1B2", "1234-high-A1B2", ""};
  const std::vector<std::string> versions = {"1", "high", "1234", "0"};
  const std::vector<uint64> times = {1, 1234, 133'500'000'000'000'000ULL};
  std::set<std::string> assetNames;
  std::set<std::string> workflowNames;
  for (const std::string& identifier : identifiers) {
    for (const uint64 time : times) {
      for (const int32 resolution : {1, 2}) {
        assetNames.insert(CacheNaming::AssetFileName(Tag(), time, resolution, identifier, "photo.tif"));
      }
    }
    for (const std::string& version : versions) {
      workflowNames.insert(CacheNaming::WorkflowFileName(Tag(), identifier, version, "photo.tif"));
    }
  }
  for (const std::string& name : workflowNames) {
    EXPECT_EQ(assetNames.count(name), 0u) << name;
    EXPECT_TRUE(name.starts_with("korvex-wf-" + Tag() + "-"));
  }
}

}  // namespace

namespace {

TEST(CacheNamingTest, TheOriginTagTellsOriginsApartAndOnlyThem) {
  const std::string service = CacheNaming::OriginTag("http", "127.0.0.1:8080");
  ASSERT_EQ(service.size(), 16u);
  EXPECT_EQ(service.find_first_not_of("0123456789abcdef"), std::string::npos) << service;
  struct Case {
    const char* label;
    const char* scheme;
    const char* authority;
    bool sameOrigin;
  };
  for (const Case& testCase : {
           Case{"the same authority", "http", "127.0.0.1:8080", true},
           Case{"case of scheme and host", "HTTP", "127.0.0.1:8080", true},
           Case{"user information left out", "http", "someone@127.0.0.1:8080", true},
           Case{"leading zeros of the port", "http", "127.0.0.1:08080", true},
           Case{"another address", "http", "127.0.0.2:8080", false},
           Case{"another port", "http", "127.0.0.1:8081", false},
           Case{"another scheme", "https", "127.0.0.1:8080", false},
           Case{"a host name for the address", "http", "localhost:8080", false},
           Case{"a host whose name holds the other's", "http", "127.0.0.1:8080.evil.example", false},
       }) {
    // Comparing the equality with the expected flag lets one line check both directions: equal
    // origins must share a tag and different ones must not.
    EXPECT_EQ(CacheNaming::OriginTag(testCase.scheme, testCase.authority) == service, testCase.sameOrigin)
        << testCase.label;
  }
  EXPECT_EQ(CacheNaming::OriginTag("https", "Dam.Test"), CacheNaming::OriginTag("https", "dam.test:443"))
      << "the default port is the port";
  EXPECT_EQ(CacheNaming::OriginTag("http", "dam.test"), CacheNaming::OriginTag("http", "dam.test:80"));
  // The colons inside the brackets belong to the address and not to the port; splitting at the
  // first colon would make these two addresses the same host.
  EXPECT_NE(CacheNaming::OriginTag("http", "[::1]:80"), CacheNaming::OriginTag("http", "[::2]:80"));
  EXPECT_EQ(CacheNaming::OriginTag("http", ""), "") << "no host, no origin";
  // User information and a port are present, but nothing is left between them to serve as a host.
  EXPECT_EQ(CacheNaming::OriginTag("http", "user@:80"), "");
}

// An empty tag or a missing stamp gives an empty name instead of one that unrelated content could
// share. For a workflow file the version is the stamp; for a web link the time is required, and a
// size of 5 does not make up for a time of 0. An empty identifier or display name, by contrast, is
// accepted, as the "empty pieces" case above shows.
TEST(CacheNamingTest, NoNameWithoutAnOriginOrAStamp) {
  struct Case {
    const char* label;
    std::string name;
  };
  for (const Case& testCase : {
           Case{"asset without an origin", CacheNaming::AssetFileName("", 1234, 2, "A1", "photo.tif")},
           Case{"asset without a time", CacheNaming::AssetFileName(Tag(), 0, 2, "A1", "photo.tif")},
           Case{"workflow file without an origin", CacheNaming::WorkflowFileName("", "A1", "3", "layout.indd")},
           Case{"workflow file without a version", CacheNaming::WorkflowFileName(Tag(), "A1", "", "layout.indd")},
           Case{"web link without an origin", CacheNaming::WebLinkFileName("http", "", 1234, 5, "pic.png")},
           Case{"web link without a stamp", CacheNaming::WebLinkFileName("http", Tag(), 0, 0, "pic.png")},
           Case{"web link with a size but no time", CacheNaming::WebLinkFileName("http", Tag(), 0, 5, "pic.png")},
       }) {
    EXPECT_EQ(testCase.name, "") << testCase.label;
  }
}

}  // namespace
