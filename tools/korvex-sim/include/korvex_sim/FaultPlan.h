#pragma once

#include "korvex_sim/Fault.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>

namespace korvex_sim {

// The queue of injected faults. Each request takes at most one fault: the
// oldest that matches it and has uses left. Thread-safe.
class FaultPlan {
public:
    // Returns an id for the fault; 0 when the fault is malformed (times 0, a
    // prefix not starting with "/", a redirect status that is not 301, 302,
    // 303, 307 or 308, a chain shorter than 1, a status outside 100..599).
    std::uint64_t Add(Fault fault);

    void Clear();

    // Takes one use of the first matching fault, removing it when spent.
    std::optional<Fault> Take(const std::string& method, const std::string& path);

    std::size_t Pending() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Fault fault;
    };

    mutable std::mutex mutex_;
    std::uint64_t nextId_ = 1;
    std::list<Entry> entries_;
};

} // namespace korvex_sim
