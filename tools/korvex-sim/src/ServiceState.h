#pragma once

#include "TruncationBook.h"
#include "korvex_sim/AssetStore.h"
#include "korvex_sim/AuthorizationDesk.h"
#include "korvex_sim/Clock.h"
#include "korvex_sim/FaultPlan.h"
#include "korvex_sim/Journal.h"
#include "korvex_sim/StopSignal.h"
#include "korvex_sim/TokenAuthority.h"
#include "korvex_sim/UrlSigner.h"
#include "korvex_sim/WebResourceStore.h"
#include "korvex_sim/WorkflowStore.h"

#include <atomic>
#include <cstdint>

namespace korvex_sim {

// Everything the request handlers of both servers share. Each member guards
// itself, and no handler holds two of their locks at once, so there is no lock
// order to keep. Outlives the servers (the Simulator stops them first).
struct ServiceState {
    Clock clock;
    AssetStore assets{clock};
    WorkflowStore workflow{clock};
    WebResourceStore web{clock};
    TokenAuthority tokens{clock};
    AuthorizationDesk signIn{clock};
    UrlSigner signer;
    FaultPlan faults;
    Journal journal;
    StopSignal stop;
    TruncationBook truncations;
    TruncationBook drips;  // the bytes per second of each dripped answer
    std::atomic<std::int64_t> fileUrlLifetimeSeconds{300};
    std::atomic<bool> escapedJson{false};  // answers' JSON written with \/, \u0026 and \uXXXX escapes
};

} // namespace korvex_sim
