// stringnumeric::FromString and ToString.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stringnumeric.h"

namespace {

// Checks the strict conversion of decimal text to integers of several widths, and the way back.
// Tables of cases go through ExpectParses, which tests the returned code and the output variable
// together: a refused text must leave the output untouched. Values next to each type's limits show
// that overflow is refused and does not wrap.
struct ParseCase {
  std::u16string text;
  bool accepted;
  long long value;  // meaningful when accepted
};

constexpr int32 kUntouched = 4242;

template <class T>
void ExpectParses(const std::vector<ParseCase>& cases) {
  for (const ParseCase& testCase : cases) {
    // The marker is narrowed to T here and again in the comparison, so it works for small types
    // too: as uint8, 4242 becomes 146.
    T out = static_cast<T>(kUntouched);
    const ErrorCode result = stringnumeric::FromString(WideString(testCase.text), out);
    const std::string shown = WideString(testCase.text).GetSystemString();
    if (testCase.accepted) {
      EXPECT_EQ(result, kSuccess) << shown;
      EXPECT_EQ(out, static_cast<T>(testCase.value)) << shown;
    } else {
      EXPECT_NE(result, kSuccess) << shown;
      EXPECT_EQ(out, static_cast<T>(kUntouched)) << shown;
    }
  }
}

// Shared by the 32-bit and unsigned long tests, since these texts are wrong whatever the type.
// Blanks, a plus sign, hex and fractions are all refused. U+0131 cut to eight bits is 0x31, the
// digit 1, so the check has to come before any narrowing.
const std::vector<ParseCase> kMalformed = {
    {u"", false, 0},
    {u" 1", false, 0},
    {u"1 ", false, 0},
    {u"+1", false, 0},
    {u"12a", false, 0},
    {u"0x10", false, 0},
    {u"1.0", false, 0},
    {u"-", false, 0},
    {u"--1", false, 0},
    {u"1-", false, 0},
    // U+0131 and U+FF11 narrow or look like digits but are not ASCII digits.
    {u"\u0131", false, 0},
    {u"\uFF11", false, 0},
};

TEST(FromString, UnsignedInt32) {
  ExpectParses<uint32>(kMalformed);
  // 4294967295 is the largest 32-bit value, and one more must fail instead of wrapping to 0.
  // Unsigned types refuse any minus sign, even in "-0", which int32 accepts.
  ExpectParses<uint32>({{u"0", true, 0},
                        {u"007", true, 7},
                        {u"4294967295", true, 4294967295LL},
                        {u"4294967296", false, 0},
                        {u"99999999999999999999999", false, 0},
                        {u"-1", false, 0},
                        {u"-0", false, 0}});
}

TEST(FromString, UnsignedLong) {
  ExpectParses<unsigned long>(kMalformed);
  ExpectParses<unsigned long>({{u"99999", true, 99999}, {u"-1", false, 0}});
  unsigned long out = 0;
  // This limit does not fit the table's signed `value` field, so it is checked by hand. It is 2^64
  // - 1, which needs a 64-bit unsigned long.
  EXPECT_EQ(stringnumeric::FromString(WideString("18446744073709551615"), out), kSuccess);
  EXPECT_EQ(out, 18446744073709551615UL);
  EXPECT_NE(stringnumeric::FromString(WideString("18446744073709551616"), out), kSuccess);
}

TEST(FromString, SignedInt32) {
  ExpectParses<int32>(kMalformed);
  // The lowest value has a magnitude of 2147483648, which is refused without its minus sign, so
  // the sign must count in the range check.
  ExpectParses<int32>({{u"-1", true, -1},
                       {u"-0", true, 0},
                       {u"2147483647", true, 2147483647},
                       {u"2147483648", false, 0},
                       {u"-2147483648", true, -2147483648LL},
                       {u"-2147483649", false, 0}});
}

TEST(FromString, SmallTypes) {
  // 256 has to be refused before it is narrowed to uint8, where it would become 0.
  ExpectParses<uint8>({{u"255", true, 255}, {u"256", false, 0}});
  ExpectParses<int16>({{u"-32768", true, -32768}, {u"32768", false, 0}});
}

TEST(ToString, WritesDecimal) {
  EXPECT_EQ(stringnumeric::ToString(0).u16(), u"0");
  EXPECT_EQ(stringnumeric::ToString(uint64{18446744073709551615ULL}).u16(), u"18446744073709551615");
  // The magnitude of INT64_MIN is one more than INT64_MAX, so simply negating it would overflow.
  EXPECT_EQ(stringnumeric::ToString(int64{INT64_MIN}).u16(), u"-9223372036854775808");
  // An eight-bit value must come out as digits, not as a character.
  EXPECT_EQ(stringnumeric::ToString(uint8{200}).u16(), u"200");
}

TEST(ToString, ParsesBack) {
  for (int64 value : {int64{0}, int64{-5}, int64{1234567890123}, int64{INT64_MAX}}) {
    // For the value 0 this start already equals the result, so there only the success code tells.
    int64 parsed = 0;
    EXPECT_EQ(stringnumeric::FromString(stringnumeric::ToString(value), parsed), kSuccess);
    EXPECT_EQ(parsed, value);
  }
}

}  // namespace
