// Where a web check's redirect leads, the state and access marks a check's
// final result gives, and the stamp an asset answer gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "links/AssetStateCheck.h"
#include "links/RedirectTarget.h"
#include "links/StateStamps.h"
#include "links/StateValues.h"

namespace {

// A Location value and the absolute URL it should lead to, or nothing where the redirect must not
// be followed.
struct TargetCase {
  const char* location;
  std::optional<std::string> target;
};

// Values resolve as relative references against the current URL. From /dir/page?x=1, "sibling"
// replaces the last segment and drops the query, "../up" leaves /dir, and "?y=2" keeps the path.
// "//cdn.test/c" takes over just the scheme, so port 8080 is gone. The scheme is judged after
// resolving; file, ftp and javascript give no target, nor does the unclosed bracket.
TEST(RedirectTargetTest, RelativeValuesResolveAndOnlyWebSchemesLead) {
  const std::string current = "http://web.test:8080/dir/page?x=1";
  const TargetCase cases[] = {
      {"https://other.test/a", "https://other.test/a"},
      {"/root", "http://web.test:8080/root"},
      {"sibling", "http://web.test:8080/dir/sibling"},
      {"../up", "http://web.test:8080/up"},
      {"//cdn.test/c", "http://cdn.test/c"},
      {"?y=2", "http://web.test:8080/dir/page?y=2"},
      {"HTTP://Upper.test/", "http://Upper.test/"},  // the scheme is compared in lower case
      {"file:///etc/hostname", std::nullopt},
      {"ftp://web.test/f", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"http://[::1", std::nullopt},
  };
  for (const TargetCase& c : cases) EXPECT_EQ(ResolveRedirectTarget(current, c.location), c.target) << c.location;
  // Without a valid current URL there is nothing to resolve against, so even a plain path gives no
  // target.
  EXPECT_EQ(ResolveRedirectTarget("not a url", "/x"), std::nullopt);
}

// A transfer result and the states expected of the two functions. Both columns agree in all rows
// below, but they stay separate because the functions are called separately.
struct StateCase {
  CURLcode code;
  long status;
  int32 korvex;
  int32 web;
};

// The curl code decides first, and the status counts when the code says that the server returned
// an error. So a timeout after status 200 is still a server error, and a write error with 200 is
// missing. Among the statuses, 401 and 403 mean inaccessible, 429 and 500 to 599 a server error,
// and the rest, including 600 just past that range, missing.
TEST(StateValuesTest, StatesOfTheFinalResult) {
  const StateCase cases[] = {
      {CURLE_OK, 200, ILinkResource::kAvailable, ILinkResource::kAvailable},
      {CURLE_OK, 0, ILinkResource::kAvailable, ILinkResource::kAvailable},
      {CURLE_OK, 204, ILinkResource::kAvailable, ILinkResource::kAvailable},
      {CURLE_HTTP_RETURNED_ERROR, 401, ILinkResource::kInaccessible, ILinkResource::kInaccessible},
      {CURLE_HTTP_RETURNED_ERROR, 403, ILinkResource::kInaccessible, ILinkResource::kInaccessible},
      {CURLE_HTTP_RETURNED_ERROR, 404, ILinkResource::kMissing, ILinkResource::kMissing},
      {CURLE_HTTP_RETURNED_ERROR, 410, ILinkResource::kMissing, ILinkResource::kMissing},
      {CURLE_HTTP_RETURNED_ERROR, 405, ILinkResource::kMissing, ILinkResource::kMissing},
      {CURLE_HTTP_RETURNED_ERROR, 400, ILinkResource::kMissing, ILinkResource::kMissing},
      {CURLE_WRITE_ERROR, 200, ILinkResource::kMissing, ILinkResource::kMissing},  // the answer limit
      {CURLE_TOO_MANY_REDIRECTS, 302, ILinkResource::kMissing, ILinkResource::kMissing},
      {CURLE_UNSUPPORTED_PROTOCOL, 0, ILinkResource::kMissing, ILinkResource::kMissing},
      {CURLE_PEER_FAILED_VERIFICATION, 0, ILinkResource::kMissing, ILinkResource::kMissing},
      // Transient failures: the service or the way to it, not the resource.
      {CURLE_HTTP_RETURNED_ERROR, 429, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_HTTP_RETURNED_ERROR, 500, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_HTTP_RETURNED_ERROR, 502, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_HTTP_RETURNED_ERROR, 503, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_HTTP_RETURNED_ERROR, 599, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_HTTP_RETURNED_ERROR, 600, ILinkResource::kMissing, ILinkResource::kMissing},
      {CURLE_OPERATION_TIMEDOUT, 0, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_OPERATION_TIMEDOUT, 200, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_COULDNT_CONNECT, 0, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_COULDNT_RESOLVE_HOST, 0, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_GOT_NOTHING, 0, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_RECV_ERROR, 200, ILinkResource::kServerError, ILinkResource::kServerError},
      {CURLE_PARTIAL_FILE, 200, ILinkResource::kServerError, ILinkResource::kServerError},
  };
  for (const StateCase& c : cases) {
    TransferResult result;
    result.code = c.code;
    result.httpStatus = c.status;
    EXPECT_EQ(StateValues::KorvexState(result), c.korvex) << c.code << " " << c.status;
    EXPECT_EQ(StateValues::WebState(result), c.web) << c.code << " " << c.status;
  }
}

// A 401 marks the packet unauthenticated and a 403 unauthorized, provided that credentials were
// sent. Without them the refusal says nothing about the token, so both marks must end up cleared.
TEST(StateValuesTest, AccessMarksOnlyForRefusalsOfTheToken) {
  struct MarkCase {
    long status;
    bool credentialsSent;
    bool unauthenticated;
    bool unauthorized;
  };
  const MarkCase cases[] = {
      {401, true, true, false}, {403, true, false, true}, {404, true, false, false},
      {200, true, false, false}, {401, false, false, false}, {403, false, false, false},
  };
  for (const MarkCase& c : cases) {
    HTTPLinkResourceStatePacket packet;
    // Both marks start as the opposite of what is expected. A function that sets a mark but
    // forgets to clear the other would leave the wrong value standing: for status 200 both start
    // as true and must become false.
    packet.SetUnauthenticated(!c.unauthenticated);
    packet.SetUnauthorized(!c.unauthorized);
    TransferResult result;
    result.code = CURLE_HTTP_RETURNED_ERROR;
    result.httpStatus = c.status;
    result.credentialsSent = c.credentialsSent;
    StateValues::SetAccessMarks(packet, result);
    EXPECT_EQ(packet.IsUnauthenticated(), c.unauthenticated) << c.status << " " << c.credentialsSent;
    EXPECT_EQ(packet.IsUnauthorized(), c.unauthorized) << c.status << " " << c.credentialsSent;
  }
}

// The size is the field after the time in an asset stamp, and the JSON behind it may be absent.
// Time and size must both be digits: "x" as the time, two blanks in a row or -2 give no size.
// Workflow and web stamps give none either, although the web stamp also ends in a number.
TEST(AssetStampSizeTest, TheSizeTextOfAnAssetStamp) {
  const struct {
    const char* stamp;
    std::optional<std::string> size;
  } cases[] = {
      {"http korvex low 134170743670000000 2048 {\"Data\":{\"LowURL\":\"u\",\"HighExt\":\"tif\"}}", "2048"},
      {"http korvex high 0 7 {\"Data\":{}}", "7"},
      {"http korvex high 1 18446744073709551615", "18446744073709551615"},
      {"http korvex wf 3 {\"Data\":{}}", std::nullopt},
      {"http web 1 2", std::nullopt},
      {"http korvex low x 2 {", std::nullopt},
      {"http korvex low 1  {", std::nullopt},
      {"http korvex low 1 -2 {", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StateStamps::AssetStampSizeText(WideString(c.stamp)), c.size) << c.stamp;
}

// A low-resolution link's resource holds the rendition, whose size is not
// the asset's: an answer that names no size must not turn the link out of
// date by putting the rendition's size into the stamp.
TEST(AssetAnswerStampTest, AnAnswerWithoutASizeKeepsTheSizeOfTheStamp) {
  // Stamp, packet and answer all use this one time, so that a difference in time cannot be what
  // raises a change.
  constexpr uint64 kMarchTicks = 134170743670000000ULL;
  HTTPLinkResourceStatePacket packet;
  packet.isKorvexAsset = true;
  packet.isHighResolution = false;
  packet.SetLowURL("http://s/t.jpg");
  // This is the stamp the answer below should produce again: same resolution, time, URL and
  // extension, with 2048 as the asset's size.
  packet.SetStamp(StateStamps::AssetStamp(false, IDTime(kMarchTicks), "2048", "http://s/t.jpg", "tif"));
  packet.SetModificationTime(IDTime(kMarchTicks));
  packet.SetSize(300);  // the rendition's
  // The setters above raise change flags. Clearing them lets the expectation below see just what
  // ApplyAssetAnswer does.
  packet.ClearChanges();

  // The size text is left unset on purpose; it is the missing value this test is about.
  StateAnswerReader::AssetAnswer answer;
  answer.modificationTime = IDTime(kMarchTicks);
  answer.extension = "tif";
  answer.thumbnailURL = "http://s/t.jpg";
  ApplyAssetAnswer(packet, answer);
  // Had the resource's 300 gone into the stamp in place of 2048, the new text would differ from
  // the old and count as a change.
  EXPECT_FALSE(packet.HasAnyChange()) << packet.GetStamp().GetSystemString();

  // A stamp that names no size (none yet) falls back to the resource's size.
  packet.SetStamp(WideString(""));
  // The same answer again, but now there is no old size to keep, so the 300 set above is used.
  ApplyAssetAnswer(packet, answer);
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
  // stamp begins with this text. The blank after 300 keeps a longer number such as 3000 from
  // passing.
  EXPECT_EQ(packet.GetStamp().GetSystemString().rfind("http korvex low " + std::to_string(kMarchTicks) + " 300 ", 0),
            0u);
}

}  // namespace
