// Identifiers of the host's action facility: action components, the action
// manager, the active context and the links-UI utilities. The links-UI
// utilities keep the number plug-ins know them by; the rest lives in the
// host's own block.
#pragma once

#include "HostIDs.h"

// Interfaces.
inline constexpr PMIID IID_IACTIONCOMPONENT{host_ids::kHostBlock + 0x90};
inline constexpr PMIID IID_IACTIONMANAGER{host_ids::kHostBlock + 0x91};
inline constexpr PMIID IID_IACTIVECONTEXT{host_ids::kHostBlock + 0x92};
inline constexpr PMIID IID_ILINKSUIUTILS{0x20605};

// Implementations the host registers (the first two on the session boss, the
// third on the utilities boss).
inline constexpr ImplementationID kActionManagerImpl{host_ids::kHostBlock + 0x90};
inline constexpr ImplementationID kActiveContextImpl{host_ids::kHostBlock + 0x91};
inline constexpr ImplementationID kLinksUIUtilsImpl{host_ids::kHostBlock + 0x92};

// No action: what a lookup by name answers when there is none.
inline constexpr ActionID kInvalidActionID{0};
