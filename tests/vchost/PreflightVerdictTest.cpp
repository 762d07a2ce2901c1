// The preflight's judgement of link facts: which problems a link has, and the
// lines vchost preflight prints for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ILinkResource.h"
#include "ILinkUtils.h"
#include "PreflightVerdict.h"

namespace {

using vchost_app::CacheFact;
using vchost_app::LinkFacts;
using vchost_app::LinkKind;
using vchost_app::PreflightProblemKind;

// A high-resolution asset, current, its original in the cache: nothing wrong.
LinkFacts ReadyAsset() {
  // authenticated, authorized and checkFailed are left at LinkFacts' own defaults. The refusal
  // cases depend on that: with kInaccessible alone the expected line gives no cause, and a cause
  // appears when a case sets one of the first two to false.
  LinkFacts facts;
  facts.link = 12;
  facts.resource = 7;
  facts.name = "photo.tif";
  facts.kind = LinkKind::kAsset;
  // The cases below use 1 for the low-resolution rendition and 0 for undecided; this 2 must raise
  // no problem.
  facts.resolution = 2;
  facts.resourceState = ILinkResource::kAvailable;
  facts.linkStatus = ILinkUtils::kLinkNormal;
  facts.cache = CacheFact::kCached;
  return facts;
}

// One row of the table: `change` alters a fresh ReadyAsset, and `lines` holds the exact output in
// order, empty when the link has no problem. `change` is a plain function pointer, so the lambdas
// may not capture.
struct Case {
  const char* what;
  void (*change)(LinkFacts&);
  std::vector<std::string> lines;
};

TEST(PreflightVerdictTest, EachProblemOfALinkIsOneLine) {
  const std::vector<Case> cases{
      {"ready", [](LinkFacts&) {}, {}},
      {"low resolution", [](LinkFacts& f) { f.resolution = 1; },
       {"link 12 \"photo.tif\": at the low-resolution rendition"}},
      {"undecided resolution is not taken for low", [](LinkFacts& f) { f.resolution = 0; }, {}},
      {"a web link has no resolution", [](LinkFacts& f) { f.kind = LinkKind::kWeb; f.resolution = 1; }, {}},
      {"missing", [](LinkFacts& f) { f.resourceState = ILinkResource::kMissing; f.linkStatus = ILinkUtils::kLinkMissing; },
       {"link 12 \"photo.tif\": missing"}},
      {"missing at low resolution, its file gone: one problem",
       [](LinkFacts& f) {
         // A missing link hides its other problems: resolution 1 and kGone would give a line each
         // by themselves, as the rows for them show, but here one line remains.
         f.resourceState = ILinkResource::kMissing;
         f.linkStatus = ILinkUtils::kLinkMissing;
         f.resolution = 1;
         f.cache = CacheFact::kGone;
       },
       {"link 12 \"photo.tif\": missing"}},
      {"resource gone: nothing else is judged",
       [](LinkFacts& f) {
         // The invalid resource id alone decides, since the state and link status still say
         // available and normal. With the name cleared, the line goes from the link number
         // straight to the colon.
         f.resource = kInvalidUID;
         f.name.clear();
         f.resolution = 1;
         f.cache = CacheFact::kGone;
       },
       {"link 12: missing: its resource is gone"}},
      {"out of date by its resource's state",
       [](LinkFacts& f) { f.resourceState = ILinkResource::kOutOfDate; f.linkStatus = ILinkUtils::kLinkOutOfDate; },
       {"link 12 \"photo.tif\": out of date"}},
      {"out of date by its stamp", [](LinkFacts& f) { f.linkStatus = ILinkUtils::kLinkOutOfDate; },
       {"link 12 \"photo.tif\": out of date"}},
      {"no handler: whatever its stored state says",
       [](LinkFacts& f) {
         // resourceState stays kAvailable from ReadyAsset, so the problem has to come from the
         // link status.
         f.kind = LinkKind::kOther;
         f.resolution = 0;
         f.linkStatus = ILinkUtils::kLinkNoHandler;
       },
       {"link 12 \"photo.tif\": no link-resource provider serves its URI"}},
      {"refused, not signed in",
       [](LinkFacts& f) {
         // Both marks are off, and the missing sign-in is the one reported; lack of access is
         // named when authenticated still holds.
         f.resourceState = ILinkResource::kInaccessible;
         f.authenticated = false;
         f.authorized = false;
       },
       {"link 12 \"photo.tif\": refused by the service: not signed in"}},
      {"refused, signed in without access",
       [](LinkFacts& f) { f.resourceState = ILinkResource::kInaccessible; f.authorized = false; },
       {"link 12 \"photo.tif\": refused by the service: no access to the asset"}},
      {"refused, no mark left (a reopened document)",
       [](LinkFacts& f) { f.resourceState = ILinkResource::kInaccessible; },
       {"link 12 \"photo.tif\": refused by the service"}},
      {"service failing", [](LinkFacts& f) { f.resourceState = ILinkResource::kServerError; },
       {"link 12 \"photo.tif\": the service failed to answer its last check"}},
      {"cached file gone", [](LinkFacts& f) { f.cache = CacheFact::kGone; },
       {"link 12 \"photo.tif\": its cached file is gone"}},
      {"no cache in use", [](LinkFacts& f) { f.cache = CacheFact::kCacheNotInUse; },
       {"link 12 \"photo.tif\": no cached file: the asset cache is not in use"}},
      {"a local file is not the cache's", [](LinkFacts& f) { f.kind = LinkKind::kOther; f.cache = CacheFact::kNotApplicable; },
       {}},
      {"check failed", [](LinkFacts& f) { f.checkFailed = true; }, {"link 12 \"photo.tif\": could not be checked"}},
      {"out of date at low resolution",
       [](LinkFacts& f) {
         // Being out of date hides the lost cache file but not the low resolution, which leaves
         // two of three problems, the outdated content first.
         f.cache = CacheFact::kGone;
         f.resolution = 1;
         f.linkStatus = ILinkUtils::kLinkOutOfDate;
         f.resourceState = ILinkResource::kOutOfDate;
       },
       {"link 12 \"photo.tif\": out of date", "link 12 \"photo.tif\": at the low-resolution rendition"}},
      {"the file of new content is the update's to fetch",
       [](LinkFacts& f) {
         f.cache = CacheFact::kGone;
         f.linkStatus = ILinkUtils::kLinkOutOfDate;
       },
       {"link 12 \"photo.tif\": out of date"}},
      {"several problems, in a fixed order",
       [](LinkFacts& f) {
         // A server error hides neither of the others: three lines, with the service first, then
         // the resolution, then the cache file.
         f.cache = CacheFact::kGone;
         f.resolution = 1;
         f.resourceState = ILinkResource::kServerError;
         f.linkStatus = ILinkUtils::kLinkServerError;
       },
       {"link 12 \"photo.tif\": the service failed to answer its last check",
        "link 12 \"photo.tif\": at the low-resolution rendition", "link 12 \"photo.tif\": its cached file is gone"}},
  };
  for (const Case& testCase : cases) {
    LinkFacts facts = ReadyAsset();
    testCase.change(facts);
    std::vector<std::string> lines;
    for (const vchost_app::PreflightProblem& problem : vchost_app::ProblemsOfLink(facts)) {
      // The ids are compared with the changed facts, so a problem for a gone resource must carry
      // kInvalidUID.
      EXPECT_EQ(problem.link, facts.link) << testCase.what;
      EXPECT_EQ(problem.resource, facts.resource) << testCase.what;
      lines.push_back(vchost_app::ProblemLine(problem));
    }
    // Comparing whole vectors checks number, wording and order of the lines together.
    EXPECT_EQ(lines, testCase.lines) << testCase.what;
  }
}

TEST(PreflightVerdictTest, TheVerdictCountsProblemsAndLinks) {
  EXPECT_EQ(vchost_app::VerdictLine(vchost_app::JudgeLinks({})), "Ready for output: 0 link(s), no problems.");

  LinkFacts low = ReadyAsset();
  low.link = 13;
  low.resolution = 1;
  low.cache = CacheFact::kGone;
  // The count of links is the number of entries, not of distinct ids: 12, 13 and 12 make three.
  // The middle link alone has problems, two of them, so the verdict says 2 in 3.
  const vchost_app::PreflightVerdict verdict = vchost_app::JudgeLinks({ReadyAsset(), low, ReadyAsset()});
  EXPECT_FALSE(verdict.Ready());
  EXPECT_EQ(vchost_app::VerdictLine(verdict), "Not ready for output: 2 problem(s) in 3 link(s).");
  // Asserted, because the indexing below needs two entries.
  ASSERT_EQ(verdict.problems.size(), 2u);
  EXPECT_EQ(verdict.problems[0].kind, PreflightProblemKind::kLowResolution);
  EXPECT_EQ(verdict.problems[1].kind, PreflightProblemKind::kCacheFileGone);
  EXPECT_EQ(verdict.problems[1].link, 13u);

  const vchost_app::PreflightVerdict ready = vchost_app::JudgeLinks({ReadyAsset(), ReadyAsset()});
  EXPECT_TRUE(ready.Ready());
  EXPECT_EQ(vchost_app::VerdictLine(ready), "Ready for output: 2 link(s), no problems.");
}

}  // namespace
