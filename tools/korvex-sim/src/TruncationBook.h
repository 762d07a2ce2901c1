#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace korvex_sim {

// Truncation and drip faults (bytes kept, bytes a second) taken by a request
// before its answer exists: noted when
// the request arrives, applied when the answer is about to be written.
// Thread-safe.
class TruncationBook {
public:
    void Note(std::uint64_t sequence, std::size_t keepBytes);
    std::optional<std::size_t> Take(std::uint64_t sequence);

private:
    std::mutex mutex_;
    std::map<std::uint64_t, std::size_t> pending_;
};

} // namespace korvex_sim
