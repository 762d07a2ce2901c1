/*
 * Checks how TimeText writes one fixed moment in three text forms, reads the HTTP form back, and
 * tells the asset and workflow forms apart. The shape checks run from a table in which each text
 * carries the expected answer of both recognisers, so accepting the other's form fails too.
 */
#include "korvex_sim/TimeText.h"

#include <gtest/gtest.h>

namespace {

using korvex_sim::TimeText;

constexpr std::int64_t kMay1st2024TenOClock = 1714557600;  // 2024-05-01 10:00:00 UTC, a Wednesday

TEST(TimeTextTest, FormatsTheThreeServiceForms) {
    EXPECT_EQ(TimeText::FormatAssetTime(kMay1st2024TenOClock), "2024-05-01T10:00:00Z");
    EXPECT_EQ(TimeText::FormatWorkflowTime(kMay1st2024TenOClock), "2024-05-01T10:00:00+00:00");
    EXPECT_EQ(TimeText::FormatHttpDate(kMay1st2024TenOClock), "Wed, 01 May 2024 10:00:00 GMT");
}

TEST(TimeTextTest, HttpDateRoundTrips) {
    EXPECT_EQ(TimeText::ParseHttpDate(TimeText::FormatHttpDate(kMay1st2024TenOClock)), kMay1st2024TenOClock);
    EXPECT_FALSE(TimeText::ParseHttpDate("2024-05-01").has_value());
    // The date in front is valid, so this shows that the parser must consume the whole text and
    // does not stop after "GMT".
    EXPECT_FALSE(TimeText::ParseHttpDate("Wed, 01 May 2024 10:00:00 GMT trailing").has_value());
}

struct ShapeCase {
    const char* text;
    bool assetTime;
    bool workflowTime;
};

// GoogleTest finds this by argument-dependent lookup and prints the text in place of the struct's
// raw bytes.
void PrintTo(const ShapeCase& testCase, std::ostream* stream) {
    *stream << '"' << testCase.text << '"';
}

class TimeShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TimeShapeTest, RecognisesOnlyItsOwnForm) {
    EXPECT_EQ(TimeText::IsAssetTime(GetParam().text), GetParam().assetTime) << GetParam().text;
    EXPECT_EQ(TimeText::IsWorkflowTime(GetParam().text), GetParam().workflowTime) << GetParam().text;
}

// The asset form ends in "Z" and the workflow form in a signed offset such as "-05:30". The last
// four fit neither: a blank in place of "T", no zone at all, "*" where the sign belongs, and empty
// text.
INSTANTIATE_TEST_SUITE_P(Cases, TimeShapeTest,
                         ::testing::Values(ShapeCase{"2024-05-01T10:00:00Z", true, false},
                                           ShapeCase{"2024-05-01T10:00:00+02:00", false, true},
                                           ShapeCase{"2024-05-01T10:00:00-05:30", false, true},
                                           ShapeCase{"2024-05-01 10:00:00Z", false, false},
                                           ShapeCase{"2024-05-01T10:00:00", false, false},
                                           ShapeCase{"2024-05-01T10:00:00*02:00", false, false},
                                           ShapeCase{"", false, false}));

} // namespace
