// The link kinds of URL text: asset links and workflow links of the Korvex
// service. Any other http or https URL is a web link. Any thread.
#pragma once

#include <string_view>

#include "ServiceAddresses.h"

inline constexpr std::string_view kMediaPathMarker = "/v4/media/";
inline constexpr std::string_view kWorkflowPathMarker = "/workflow/asset/";

// True when the text contains "/v4/media/" or the service domain marker.
inline bool IsAssetLinkText(std::string_view urlText) {
  return urlText.find(kMediaPathMarker) != std::string_view::npos ||
         urlText.find(kServiceDomainMarker) != std::string_view::npos;
}

// True when the text contains "/workflow/asset/".
inline bool IsWorkflowLinkText(std::string_view urlText) {
  return urlText.find(kWorkflowPathMarker) != std::string_view::npos;
}
