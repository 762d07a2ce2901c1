// The host's own columns of the Links panel: their keys and identifiers.
#pragma once

#include "HostIDs.h"
#include "ILinksPanelPrefs.h"

namespace host {

// Name keys, translated through the host's string table.
inline constexpr const char* kNameColumnKey = "#LinkInfoNameStr";
inline constexpr const char* kStatusColumnKey = "#LinkInfoStatusStr";
inline constexpr const char* kPageColumnKey = "#LinkInfoPageStr";
inline constexpr const char* kSizeColumnKey = "#LinkInfoSizeStr";

// Column identifiers: resource IDs of the host, whose "plug-in ID" is its block.
inline constexpr PMRsrcID kNameColumnID{1, host_ids::kHostBlock};
inline constexpr PMRsrcID kStatusColumnID{2, host_ids::kHostBlock};
inline constexpr PMRsrcID kPageColumnID{3, host_ids::kHostBlock};
inline constexpr PMRsrcID kSizeColumnID{4, host_ids::kHostBlock};

inline LinksPanelInfoEntry NameColumnEntry() { return {PMString(kNameColumnKey), kNameColumnID}; }
inline LinksPanelInfoEntry StatusColumnEntry() { return {PMString(kStatusColumnKey), kStatusColumnID}; }
inline LinksPanelInfoEntry PageColumnEntry() { return {PMString(kPageColumnKey), kPageColumnID}; }
inline LinksPanelInfoEntry SizeColumnEntry() { return {PMString(kSizeColumnKey), kSizeColumnID}; }

}  // namespace host
