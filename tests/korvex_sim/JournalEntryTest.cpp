/*
 * Checks, without a server, how the journal keeps requests without keeping their secrets. A secret
 * header is stored as a masked text for display and a digest for comparison, and entries get
 * rising numbers by which Complete later fills in the status and body size.
 */
#include "korvex_sim/Journal.h"
#include "korvex_sim/SecretText.h"

#include <gtest/gtest.h>

namespace {

using korvex_sim::JournalEntry;
using korvex_sim::JournalHeader;
using korvex_sim::SecretText;

JournalEntry EntryWithBearer(const std::string& token) {
    JournalEntry entry;
    const std::string value = "Bearer " + token;
    // Mask and digest are both made from the whole value, scheme word included, so comparisons
    // need "Bearer " in front of the token.
    entry.headers.push_back(JournalHeader{"Authorization", SecretText::Mask(value), SecretText::Digest(value)});
    // An empty digest marks a header that is not secret; its value is stored and compared as plain
    // text.
    entry.headers.push_back(JournalHeader{"Accept", "*/*", {}});
    entry.hasAuthorization = true;
    return entry;
}

TEST(SecretTextTest, MaskKeepsOnlyTheSchemeWord) {
    EXPECT_EQ(SecretText::Mask("Bearer abc.def"), "Bearer ****");
    EXPECT_EQ(SecretText::Mask("Basic dXNlcjpwdw=="), "Basic ****");
    // With no space there is no scheme word to keep, so the whole value is hidden.
    EXPECT_EQ(SecretText::Mask("plainsecret"), "****");
    EXPECT_EQ(SecretText::Mask(""), "****");
}

TEST(SecretTextTest, DigestIsSha256) {
    EXPECT_EQ(SecretText::Digest("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
}

TEST(JournalEntryTest, SecretHeaderComparesByDigestAndNeverShowsTheToken) {
    const JournalEntry entry = EntryWithBearer("tok-123");
    EXPECT_EQ(entry.Header("authorization"), "Bearer ****");
    EXPECT_TRUE(entry.AuthorizationEquals("Bearer tok-123"));
    EXPECT_FALSE(entry.AuthorizationEquals("Bearer tok-124"));
    // The displayed mask must not count as a match, which it would if the stored text were
    // compared.
    EXPECT_FALSE(entry.AuthorizationEquals("Bearer ****"));
    EXPECT_TRUE(entry.HeaderEquals("ACCEPT", "*/*"));
    // A header that is absent is not equal to an empty value.
    EXPECT_FALSE(entry.HeaderEquals("Host", ""));
}

TEST(JournalTest, NumbersEntriesAndSetsStatusByNumber) {
    korvex_sim::Journal journal;
    const auto first = journal.Record(JournalEntry{});
    const auto second = journal.Record(JournalEntry{});
    EXPECT_EQ(second, first + 1);
    journal.Complete(second, 404, 12);
    const auto entries = journal.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].status, 0);
    EXPECT_EQ(entries[1].status, 404);
    EXPECT_EQ(entries[1].bodySize, 12u);
    journal.Clear();
    EXPECT_TRUE(journal.Entries().empty());
    // Clear does not restart the numbering, so a number taken before it cannot point to a newer
    // entry.
    EXPECT_GT(journal.Record(JournalEntry{}), second);
}

} // namespace
