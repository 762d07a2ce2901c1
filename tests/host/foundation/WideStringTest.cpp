// WideString: editing, lower-casing, items, ordering and the persistent form.
#include <gtest/gtest.h>

#include <vector>

#include "MemoryTestStream.h"
#include "WideString.h"

namespace {

// Exercises WideString as an editable, comparable and storable value. The editing tests compare
// its UTF-16 units with literals. The storage tests call the same ReadWrite for both directions: a
// MemoryTestStream made without bytes collects output, one made with bytes supplies input. The
// stored form is a four-byte count of units followed by the units, so a reader has to distrust the
// count. When a read fails, the string ends up empty and the stream in the failure state, whatever
// either held before.
struct LowerCase {
  std::u16string input;
  std::u16string expected;
};

// Within the two ranges a capital lies 0x20 below its small letter, as U+00C0 and U+00E0 do.
// U+00D7 sits in the middle of the Latin-1 capitals but is no letter; adding 0x20 would turn it
// into the division sign U+00F7.
TEST(WideStringToLower, LowersAsciiAndLatin1CapitalsOnly) {
  const std::vector<LowerCase> cases = {
      {u"HTTPS", u"https"},
      {u"MiXeD-09_z", u"mixed-09_z"},
      {u"@[`{", u"@[`{"},  // neighbours of A-Z and a-z
      {u"\u00C0\u00C9\u00D6\u00DE", u"\u00E0\u00E9\u00F6\u00FE"},
      {u"\u00D7\u00DF\u00BF", u"\u00D7\u00DF\u00BF"},  // multiplication sign, sharp s, below the range
      {u"\u0100\u0391", u"\u0100\u0391"},              // beyond Latin-1: unchanged
  };
  for (const LowerCase& testCase : cases) {
    WideString text(testCase.input);
    text.ToLower();
    EXPECT_EQ(text.u16(), testCase.expected);
  }
}

TEST(WideStringAppend, EachOverloadAppendsInOrder) {
  WideString text;
  // The std::string overload goes by length and so keeps the leading NUL; as a char pointer the
  // same text would append nothing. The five units are a, U+00E4, U+20AC, NUL and z.
  text.Append(WideString(u"a")).Append(u'\u00E4').Append("\xE2\x82\xAC").Append(std::string("\0z", 2));
  EXPECT_EQ(text.u16(), std::u16string(u"a\u00E4\u20AC\0z", 5));
  EXPECT_EQ(text.Length(), 5);
  text.Clear();
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(text.empty());
}

TEST(WideStringGetItem, SplitsAtTheDelimiter) {
  const WideString text(u"a bc  d");
  // Two delimiters in a row enclose an empty item, here item 2. The last entry is index 4, one
  // past the final item, which gives empty text just as a negative index does.
  const std::vector<std::u16string> expected = {u"a", u"bc", u"", u"d", u""};
  for (int32 index = 0; index < static_cast<int32>(expected.size()); ++index) {
    EXPECT_EQ(text.GetItem(u' ', index).u16(), expected[index]) << "item " << index;
  }
  EXPECT_TRUE(text.GetItem(u' ', -1).IsEmpty());
  EXPECT_EQ(WideString(u"whole").GetItem(u' ', 0).u16(), u"whole");
}

TEST(WideStringCompare, OrdersByCodeUnits) {
  EXPECT_EQ(WideString("abc"), WideString(u"abc"));
  EXPECT_NE(WideString("abc"), WideString("abC"));
  EXPECT_LT(WideString("ab"), WideString("abc"));
  // Z is 0x5A and a is 0x61, so capitals sort before small letters; no language's collation is
  // applied.
  EXPECT_LT(WideString("Z"), WideString("a"));
  EXPECT_FALSE(WideString("b") < WideString("a"));
}

std::vector<uchar> Bytes(std::initializer_list<int> values) {
  std::vector<uchar> bytes;
  for (int value : values) bytes.push_back(static_cast<uchar>(value));
  return bytes;
}

TEST(WideStringReadWrite, WritesCountThenUnitsLittleEndian) {
  MemoryTestStream stream;
  WideString(u"A\u20AC").ReadWrite(&stream);
  // The count is in units, not bytes: 2 for four bytes of text. U+20AC is stored low byte first,
  // as AC 20.
  EXPECT_EQ(stream.Bytes(), Bytes({2, 0, 0, 0, 0x41, 0, 0xAC, 0x20}));
}

TEST(WideStringReadWrite, RoundTripsEveryUnit) {
  // The last text has an unpaired surrogate and a NUL. Both come back because units are stored
  // raw, without passing through UTF-8.
  const std::vector<std::u16string> texts = {u"", u"x", u"caf\u00E9 \U0001F600", std::u16string{0xD800, 0xFFFF, 0}};
  for (const std::u16string& text : texts) {
    MemoryTestStream writer;
    WideString(text).ReadWrite(&writer);
    for (bool reportSize : {true, false}) {
      MemoryTestStream reader(writer.Bytes(), reportSize);
      WideString read(u"previous");
      read.ReadWrite(&reader);
      EXPECT_EQ(read.u16(), text);
      EXPECT_EQ(reader.GetStreamState(), IPMStream::kStreamStateGood);
      // The reader must end exactly behind the last unit, or whatever is stored after the string
      // would be read from the wrong place.
      EXPECT_EQ(reader.GetPosition(), writer.Bytes().size());
    }
  }
}

struct CorruptCase {
  const char* name;
  std::vector<uchar> bytes;
  bool reportSize;
};

class WideStringCorruptInputTest : public testing::TestWithParam<CorruptCase> {};

TEST_P(WideStringCorruptInputTest, LeavesEmptyStringAndFailedStream) {
  MemoryTestStream stream(GetParam().bytes, GetParam().reportSize);
  WideString text(u"previous");
  text.ReadWrite(&stream);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(stream.GetStreamState(), IPMStream::kStreamStateFailure);
}

// A stream that reports its size allows the count to be checked against what remains: three units
// need six bytes, and CountOneUnitTooMany has four. With the size unknown the shortage shows up
// only while reading, so a huge count must not lead to a huge allocation first.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideStringCorruptInputTest,
    testing::Values(CorruptCase{"NegativeCount", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0}), true},
                    // 0x7FFFFFFF units announced, two bytes present.
                    CorruptCase{"HugeCountKnownSize", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0}), true},
                    CorruptCase{"HugeCountUnknownSize", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0}), false},
                    CorruptCase{"CountOneUnitTooMany", Bytes({3, 0, 0, 0, 0x41, 0, 0x42, 0}), true},
                    CorruptCase{"HalfAUnit", Bytes({1, 0, 0, 0, 0x41}), false},
                    CorruptCase{"TruncatedCount", Bytes({1, 0}), true}, CorruptCase{"NoBytes", {}, false}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(WideStringReadWrite, AlreadyFailedStreamReadsNothing) {
  MemoryTestStream stream(Bytes({1, 0, 0, 0, 0x41, 0}));
  // The bytes are a valid string, so the empty result can come only from the state set here. The
  // read also turns the end-of-file state into failure.
  stream.SetStreamState(IPMStream::kStreamStateEOF);
  WideString text(u"previous");
  text.ReadWrite(&stream);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(stream.GetStreamState(), IPMStream::kStreamStateFailure);
}

TEST(WideStringReadWrite, ReadsFromTheCurrentPosition) {
  // A string stored after other data: the size check uses what remains.
  MemoryTestStream stream(Bytes({9, 9, 1, 0, 0, 0, 0x41, 0}));
  stream.Seek(2, IPMStream::kSeekFromStart);
  WideString text;
  text.ReadWrite(&stream);
  EXPECT_EQ(text.u16(), u"A");
  EXPECT_EQ(stream.GetStreamState(), IPMStream::kStreamStateGood);
}

}  // namespace
