/*
 * Keeps numbered request entries in memory, one mutex guarding list and counter. Record returns
 * the number by which Complete and NoteStep later find the entry; a number no longer held is
 * ignored.
 */
#include "korvex_sim/Journal.h"

namespace korvex_sim {

std::uint64_t Journal::Record(JournalEntry entry) {
    std::lock_guard lock(mutex_);
    entry.sequence = nextSequence_++;
    if (entries_.empty()) {
        firstSequence_ = entry.sequence;
    }
    entries_.push_back(std::move(entry));
    return entries_.back().sequence;
}

void Journal::Complete(std::uint64_t sequence, int status, std::size_t bodySize) {
    std::lock_guard lock(mutex_);
    // Sequence numbers are consecutive from the first entry kept, so the
    // entry is found by its number without a scan.
    if (entries_.empty() || sequence < firstSequence_ || sequence - firstSequence_ >= entries_.size()) {
        return;
    }
    // With firstSequence_ 5, number 7 is entries_[2].
    JournalEntry& entry = entries_[sequence - firstSequence_];
    entry.status = status;
    entry.bodySize = bodySize;
}

void Journal::NoteStep(std::uint64_t sequence, std::string step) {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_) {
        if (entry.sequence == sequence) {
            entry.step = std::move(step);
            return;
        }
    }
}

std::vector<JournalEntry> Journal::Entries() const {
    std::lock_guard lock(mutex_);
    return std::vector<JournalEntry>(entries_.begin(), entries_.end());
}

void Journal::Clear() {
    std::lock_guard lock(mutex_);
    // The counter runs on, so a request still being answered cannot complete a newer entry; the
    // next Record sets firstSequence_ afresh.
    entries_.clear();
}

} // namespace korvex_sim
