#pragma once

#include <stdexcept>

namespace korvex_sim {

// A malformed control request. Its text is the simulator's own plain
// description of what is wrong and goes back to the caller with a 400.
class ControlInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace korvex_sim
