#pragma once

#include <string>
#include <vector>

// The keys the Links-panel preferences name their columns by, as a user's
// stored set-up holds them.
inline constexpr const char* kName = "#LinkInfoNameStr";
inline constexpr const char* kStatus = "#LinkInfoStatusStr";
inline constexpr const char* kPage = "#LinkInfoPageStr";
inline constexpr const char* kSize = "#LinkInfoSizeStr";
inline constexpr const char* kKorvex = "kLinkInfoKorvex";

using Keys = std::vector<std::string>;
