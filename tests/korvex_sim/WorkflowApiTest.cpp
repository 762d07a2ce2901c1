/*
 * Checks the simulator's workflow endpoints by reading the media list the way the connector does.
 * The fixture puts three media into job-7, and the tests fetch the list with a bearer token, cut
 * one entry out of the raw JSON text and compare its values with what was put in. The original's
 * URL taken from such an entry is then fetched in its own right, as a plain file or as a file type
 * query. Because the reader works on text and not on parsed JSON, key order, spacing and number
 * format in the response matter to these tests.
 */
#include "SimulatorTest.h"

namespace korvex_sim_test {

namespace {

// What the connector's workflow reader takes out of a job's media list for
// one media id: it cuts the entry out by the last occurrence of the id and
// the "original_url" keys around it, then reads keys written with ": ".
struct ReadEntry {
    // The fields are filled by position in ReadLikeTheConnector, so their order here must match
    // the order there. Numbers stay text, exactly as cut out of the body.
    std::string originalURL;
    std::string fileName;
    std::string dateModified;
    std::string version;
    std::string fileSize;
};

// Gives the text between the key and the next end character, or an empty string when the key is
// absent. With key "version": and end ',' the text "version": 2, gives 2.
std::string ValueAfter(const std::string& entry, const std::string& key, char end) {
    const auto start = entry.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const auto from = start + key.size();
    // When the end character is missing, npos less from is still larger than what is left, so
    // substr stops at the end of the entry.
    return entry.substr(from, entry.find(end, from) - from);
}

std::optional<ReadEntry> ReadLikeTheConnector(const std::string& body, const std::string& mediaId) {
    const std::string urlKey = "\"original_url\": \"";
    const auto keyAt = body.rfind(mediaId);
    if (keyAt == std::string::npos) {
        return std::nullopt;
    }
    // Cuts off everything from the next entry's "original_url" on. For the last entry there is no
    // such key, find gives npos and the whole body is kept.
    std::string entry = body.substr(0, body.find(urlKey, keyAt));
    // Searching backwards from the id finds the key that opens this entry, so the entry must have
    // its "original_url" before the last occurrence of its id.
    const auto previous = entry.rfind(urlKey, keyAt);
    if (previous != std::string::npos && previous > 0) {
        // Keeps the one character before the key; the check for previous > 0 stops the subtraction
        // from wrapping round.
        entry = entry.substr(previous - 1);
    }
    // The file size ends at a '.', so it has to be written with a decimal point: 1500.0 reads as
    // 1500. The version ends at a comma, so another key must follow it.
    return ReadEntry{ValueAfter(entry, urlKey, '"'), ValueAfter(entry, "\"filename\": \"", '"'),
                     ValueAfter(entry, "\"dateModified\": \"", '"'), ValueAfter(entry, "\"version\": ", ','),
                     ValueAfter(entry, "\"filesize\": ", '.')};
}

class WorkflowApiTest : public SimulatorTest {
protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        // Names, versions and sizes all differ, so a value read from a neighbouring entry shows up
        // as a mismatch. A failed put ends the set-up and the test body does not run.
        ASSERT_TRUE(simulator_.PutWorkflowMedia(Media("media-first", "first.indd", 2, 1500)));
        ASSERT_TRUE(simulator_.PutWorkflowMedia(Media("media-second", "second story.indd", 7, 2048)));
        ASSERT_TRUE(simulator_.PutWorkflowMedia(Media("media-third", "third.idml", 1, 10)));
    }

    static korvex_sim::WorkflowMedia Media(const std::string& id, const std::string& fileName, int version,
                                           std::size_t size) {
        korvex_sim::WorkflowMedia media;
        media.jobId = "job-7";
        media.mediaId = id;
        media.fileName = fileName;
        media.content = std::string(size, 'w');
        media.version = version;
        media.dateModified = "2024-05-03T09:15:00+02:00";
        return media;
    }

    // Names the same job as Media() does; the two must change together.
    std::string MediaListURL() const { return Base() + "/api/workflow/jobs/job-7/media"; }
};

TEST_F(WorkflowApiTest, EachEntryReadsBackItsOwnValues) {
    const HttpResponse response = HttpClient::Get(MediaListURL(), {Bearer(tokens_.accessToken)});
    ASSERT_EQ(response.status, 200);
    struct Expected {
        const char* id;
        const char* fileName;
        const char* version;
        const char* size;
    };
    for (const Expected& expected : {Expected{"media-first", "first.indd", "2", "1500"},
                                     Expected{"media-second", "second story.indd", "7", "2048"},
                                     Expected{"media-third", "third.idml", "1", "10"}}) {
        const auto entry = ReadLikeTheConnector(response.body, expected.id);
        ASSERT_TRUE(entry.has_value()) << expected.id;
        EXPECT_EQ(entry->fileName, expected.fileName) << expected.id;
        EXPECT_EQ(entry->version, expected.version) << expected.id;
        EXPECT_EQ(entry->fileSize, expected.size) << expected.id;
        EXPECT_EQ(entry->dateModified, "2024-05-03T09:15:00+02:00") << expected.id;
        // rfind with position 0 matches only at the start, so this asks whether the URL begins
        // with the job's and the media's own path.
        EXPECT_EQ(entry->originalURL.rfind(Base() + "/_workflow/job-7/" + expected.id + "/", 0), 0u) << entry->originalURL;
        // The original is fetched without a token.
        const HttpResponse file = HttpClient::Get(entry->originalURL);
        EXPECT_EQ(file.status, 200) << entry->originalURL;
        EXPECT_EQ(file.body.size(), std::stoul(expected.size)) << expected.id;
    }
}

TEST_F(WorkflowApiTest, ReplacingAMediaKeepsItsPlace) {
    ASSERT_TRUE(simulator_.PutWorkflowMedia(Media("media-first", "first.indd", 3, 1600)));
    const HttpResponse response = HttpClient::Get(MediaListURL(), {Bearer(tokens_.accessToken)});
    EXPECT_EQ(ReadLikeTheConnector(response.body, "media-first")->version, "3");
    // The replaced entry still stands before media-second; had it been removed and appended, it
    // would come after media-third.
    EXPECT_LT(response.body.find("media-first"), response.body.find("media-second"));
}

TEST_F(WorkflowApiTest, UnknownOrRemovedJobIs404) {
    EXPECT_EQ(HttpClient::Get(Base() + "/api/workflow/jobs/job-0/media", {Bearer(tokens_.accessToken)}).status, 404);
    ASSERT_TRUE(simulator_.RemoveWorkflowJob("job-7"));
    EXPECT_EQ(HttpClient::Get(MediaListURL(), {Bearer(tokens_.accessToken)}).status, 404);
}

TEST_F(WorkflowApiTest, MalformedMediaIsRejected) {
    // The id is a path segment of the original's URL, as the first test shows, so a slash in it is
    // refused; the file name may not hold one either.
    EXPECT_FALSE(simulator_.PutWorkflowMedia(Media("bad/id", "a.indd", 1, 1)));
    EXPECT_FALSE(simulator_.PutWorkflowMedia(Media("ok", "dir/a.indd", 1, 1)));
    auto media = Media("ok", "a.indd", 1, 1);
    // Only the date differs from an acceptable media: it ends in Z where the fixture's dates carry
    // a numeric offset such as +02:00.
    media.dateModified = "2024-05-03T09:15:00Z";
    EXPECT_FALSE(simulator_.PutWorkflowMedia(media));
}

TEST_F(WorkflowApiTest, FileTypeQueryOnTheOriginalNeedsKeyAndToken) {
    const std::string url = ReadLikeTheConnector(
        HttpClient::Get(MediaListURL(), {Bearer(tokens_.accessToken)}).body, "media-third")->originalURL;
    struct Case {
        const char* name;
        std::vector<std::string> headers;
        long status;
        const char* bodyStart;
    };
    // The subscription key decides what the URL answers: with it the request is a file type query
    // and needs a valid token too, without it the file itself comes back. media-third has 10 bytes
    // of content, hence the ten letters in the last case.
    const std::vector<Case> cases = {
        {"key and token", {Bearer(tokens_.accessToken), SubscriptionKey(kSubscriptionKey)}, 200, "{\"filetype\":\"idml\"}"},
        {"key without token", {SubscriptionKey(kSubscriptionKey)}, 401, "{"},
        {"wrong key", {Bearer(tokens_.accessToken), SubscriptionKey("wrong")}, 401, "{"},
        {"no key: the file", {}, 200, "wwwwwwwwww"},
    };
    for (const auto& testCase : cases) {
        const HttpResponse response = HttpClient::Get(url, testCase.headers);
        EXPECT_EQ(response.status, testCase.status) << testCase.name;
        EXPECT_EQ(response.body.rfind(testCase.bodyStart, 0), 0u) << testCase.name << ": " << response.body;
    }
}

} // namespace

} // namespace korvex_sim_test
