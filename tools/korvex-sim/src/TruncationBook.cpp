/*
 * Hands a byte count from Note to Take under one sequence number, each noted count being given out
 * at most once.
 */
#include "TruncationBook.h"

namespace korvex_sim {

void TruncationBook::Note(std::uint64_t sequence, std::size_t keepBytes) {
    std::lock_guard lock(mutex_);
    pending_[sequence] = keepBytes;
}

std::optional<std::size_t> TruncationBook::Take(std::uint64_t sequence) {
    std::lock_guard lock(mutex_);
    const auto found = pending_.find(sequence);
    if (found == pending_.end()) {
        return std::nullopt;
    }
    // Copied before the erase, which makes found invalid.
    const std::size_t keepBytes = found->second;
    pending_.erase(found);
    return keepBytes;
}

} // namespace korvex_sim
