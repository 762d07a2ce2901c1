/*
 * Gives each fault kind its fixed text, which the control API also compares with when it reads a
 * kind.
 */
#include "korvex_sim/Fault.h"

namespace korvex_sim {

const char* FaultKindName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Status: return "status";
    case FaultKind::Delay: return "delay";
    case FaultKind::Stall: return "stall";
    case FaultKind::Truncate: return "truncate";
    case FaultKind::RedirectChain: return "redirect";
    case FaultKind::Drip: return "drip";
    }
    // Reached only by a value outside the listed kinds, such as one made by a cast.
    return "unknown";
}

} // namespace korvex_sim
