// Identifiers of the host's menu facilities: action components, the action
// manager, the active context, the links-UI utilities and the number
// utilities. The two utilities keep the numbers plug-ins know them by; the
// rest lives in the host's own block.
#pragma once

#include "HostIDs.h"

// Interfaces.
inline constexpr PMIID IID_IACTIONCOMPONENT{host_ids::kHostBlock + 0x90};
inline constexpr PMIID IID_IACTIONMANAGER{host_ids::kHostBlock + 0x91};
inline constexpr PMIID IID_IACTIVECONTEXT{host_ids::kHostBlock + 0x92};
inline constexpr PMIID IID_ILINKSUIUTILS{0x20605};
inline constexpr PMIID IID_INUMBERUTILS{0x680};

// Implementations the host registers (the first two on the session boss, the
// others on the utilities boss).
inline constexpr ImplementationID kActionManagerImpl{host_ids::kHostBlock + 0x90};
inline constexpr ImplementationID kActiveContextImpl{host_ids::kHostBlock + 0x91};
inline constexpr ImplementationID kLinksUIUtilsImpl{host_ids::kHostBlock + 0x92};
inline constexpr ImplementationID kNumberUtilsImpl{host_ids::kHostBlock + 0x93};

// No action: what a lookup by name answers when there is none.
inline constexpr ActionID kInvalidActionID{0};
