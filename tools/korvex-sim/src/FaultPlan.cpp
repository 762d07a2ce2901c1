/*
 * Holds the faults waiting to be applied to requests. Add fills in a default status, checks the
 * fault and queues it, and Take hands a matching request a copy of the first fitting entry while
 * counting down its uses. The entries and the id counter are shared between threads under mutex_.
 */
#include "korvex_sim/FaultPlan.h"

#include "HttpStatus.h"

namespace korvex_sim {

namespace {

// Waits are bounded so that the deadline of a wait cannot overflow.
constexpr std::chrono::hours kLongestWait{24};
// The hop route takes at most six digits of remaining hops.
constexpr int kLongestChain = 999'999;
// A drip slower than the slowest real connection, never one that is none.
constexpr std::size_t kFastestDrip = 1 << 20;

bool IsWellFormed(const Fault& fault) {
    if (fault.duration > kLongestWait) {
        return false;
    }
    if (fault.times == 0 || fault.pathPrefix.empty() || fault.pathPrefix.front() != '/') {
        return false;
    }
    switch (fault.kind) {
    case FaultKind::Status: return fault.status >= 100 && fault.status <= 599;
    case FaultKind::Delay: return fault.duration.count() >= 0;
    case FaultKind::Stall: return true;
    case FaultKind::Truncate: return true;
    case FaultKind::Drip: return fault.bytesPerSecond >= 1 && fault.bytesPerSecond <= kFastestDrip;
    case FaultKind::RedirectChain:
        return fault.redirects >= 1 && fault.redirects <= kLongestChain && HttpStatus::IsRedirect(fault.status);
    }
    return false;
}

} // namespace

std::uint64_t FaultPlan::Add(Fault fault) {
    // Must precede the check, which would refuse a status of 0 for the Status and RedirectChain
    // kinds.
    if (fault.status == 0) {
        fault.status = fault.kind == FaultKind::RedirectChain ? 302 : 500;
    }
    if (!IsWellFormed(fault)) {
        return 0;
    }
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, std::move(fault)});
    return id;
}

void FaultPlan::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::optional<Fault> FaultPlan::Take(const std::string& method, const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        Fault& fault = entry->fault;
        const bool methodMatches = fault.method.empty() || fault.method == method;
        // rfind with position 0 tests the start of path only, so the prefix "/api" fits "/api/v2"
        // and also "/apix".
        if (!methodMatches || path.rfind(fault.pathPrefix, 0) != 0) {
            continue;
        }
        // Copied before the entry can be erased, since fault refers into it. With times 2, the
        // first call leaves 1 and the second returns the copy and erases the entry; a negative
        // count is never lowered, so that entry stays until Clear.
        Fault taken = fault;
        if (fault.times > 0 && --fault.times == 0) {
            entries_.erase(entry);
        }
        return taken;
    }
    return std::nullopt;
}

std::size_t FaultPlan::Pending() const {
    std::lock_guard lock(mutex_);
    // Counts entries, not remaining uses: one fault with times 5 counts as 1.
    return entries_.size();
}

} // namespace korvex_sim
