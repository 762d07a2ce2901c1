/*
 * Checks the fault queue by itself, with no server. Add stores a fault, or returns 0 and stores
 * nothing when it is malformed; Take looks for the oldest stored fault that fits a method and path
 * and spends one of its uses. A fault leaves the queue after its last use or through Clear, which
 * Pending makes visible.
 */
#include "korvex_sim/FaultPlan.h"

#include <gtest/gtest.h>

namespace {

using korvex_sim::Fault;
using korvex_sim::FaultKind;
using korvex_sim::FaultPlan;

Fault StatusFault(const std::string& prefix, int times, int status = 503) {
    Fault fault;
    fault.kind = FaultKind::Status;
    fault.pathPrefix = prefix;
    fault.times = times;
    fault.status = status;
    return fault;
}

TEST(FaultPlanTest, AppliesToTheNextMatchingRequestsOnly) {
    FaultPlan plan;
    ASSERT_NE(plan.Add(StatusFault("/api/", 2)), 0u);
    // A request that does not match costs nothing, so both uses are still there for the two API
    // paths, and the third API request finds none.
    EXPECT_FALSE(plan.Take("GET", "/web/page").has_value());
    EXPECT_TRUE(plan.Take("GET", "/api/v4/media/A/").has_value());
    EXPECT_TRUE(plan.Take("GET", "/api/v4/media/B/").has_value());
    EXPECT_FALSE(plan.Take("GET", "/api/v4/media/C/").has_value());
    EXPECT_EQ(plan.Pending(), 0u);
}

TEST(FaultPlanTest, OldestMatchingFaultComesFirst) {
    FaultPlan plan;
    plan.Add(StatusFault("/", 1, 500));
    plan.Add(StatusFault("/", 1, 502));
    // Both faults match, so age decides: the first Take spends the 500, and only then does the 502
    // get its turn.
    EXPECT_EQ(plan.Take("GET", "/x")->status, 500);
    EXPECT_EQ(plan.Take("GET", "/x")->status, 502);
}

TEST(FaultPlanTest, MethodFilterAndUnlimitedFaults) {
    FaultPlan plan;
    Fault fault = StatusFault("/", -1);
    fault.method = "HEAD";
    plan.Add(fault);
    EXPECT_FALSE(plan.Take("GET", "/x").has_value());
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_TRUE(plan.Take("HEAD", "/x").has_value());
    }
    plan.Clear();
    EXPECT_FALSE(plan.Take("HEAD", "/x").has_value());
}

struct MalformedCase {
    const char* name;
    Fault fault;
};

// Changes a default fault of the given kind, so a case shows just the fields that make it
// malformed. `change` is a plain function pointer, so the lambdas passed here cannot capture
// anything.
Fault With(FaultKind kind, void (*change)(Fault&)) {
    Fault fault;
    fault.kind = kind;
    change(fault);
    return fault;
}

TEST(FaultPlanTest, RejectsMalformedFaults) {
    // Several rows sit right at a limit: status 99, a delay of -1 ms, and a delay one millisecond
    // longer than 24 hours.
    const std::vector<MalformedCase> cases = {
        {"no uses", With(FaultKind::Status, [](Fault& f) { f.times = 0; })},
        {"relative prefix", With(FaultKind::Status, [](Fault& f) { f.pathPrefix = "api/"; })},
        {"status out of range", With(FaultKind::Status, [](Fault& f) { f.status = 99; })},
        {"negative delay", With(FaultKind::Delay, [](Fault& f) { f.duration = std::chrono::milliseconds(-1); })},
        {"empty chain", With(FaultKind::RedirectChain, [](Fault& f) { f.status = 302; f.redirects = 0; })},
        {"chain with 200", With(FaultKind::RedirectChain, [](Fault& f) { f.status = 200; })},
        {"chain longer than hops count", With(FaultKind::RedirectChain, [](Fault& f) { f.redirects = 1'000'000; })},
        {"delay over a day", With(FaultKind::Delay, [](Fault& f) { f.duration = std::chrono::hours(24) + std::chrono::milliseconds(1); })},
        {"stall over a day", With(FaultKind::Stall, [](Fault& f) { f.duration = std::chrono::hours(25); })},
    };
    FaultPlan plan;
    for (const auto& testCase : cases) {
        EXPECT_EQ(plan.Add(testCase.fault), 0u) << testCase.name;
    }
    // A refused fault must not stay behind in the queue, where it could still hit a request.
    EXPECT_EQ(plan.Pending(), 0u);
}

} // namespace
