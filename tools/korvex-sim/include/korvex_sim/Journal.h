#pragma once

#include "korvex_sim/JournalEntry.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace korvex_sim {

// The record of every request the service side received (control requests
// are not recorded). Thread-safe. Recording and completing an entry take
// constant time under the lock, however long the journal has grown.
class Journal {
public:
    // Stores the entry under the next sequence number and returns it.
    std::uint64_t Record(JournalEntry entry);

    // Completes a recorded entry once answered: its status and the size of
    // the body actually read (ignored when the journal was cleared since).
    void Complete(std::uint64_t sequence, int status, std::size_t bodySize);

    // Records what a handler did with the request (a sign-in step), for
    // readers of the journal; ignored for an unknown sequence.
    void NoteStep(std::uint64_t sequence, std::string step);

    std::vector<JournalEntry> Entries() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t firstSequence_ = 1;  // of entries_.front()
    // A deque, so that appending never moves the entries already kept.
    std::deque<JournalEntry> entries_;
};

} // namespace korvex_sim
