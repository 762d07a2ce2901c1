// Error codes of script requests.
#pragma once

#include "PMTypes.h"

inline constexpr ErrorCode kScriptOutOfRangeError = 30471;        // a value outside what the property takes
inline constexpr ErrorCode kScriptMissingParameterError = 30472;  // a required parameter was not given
inline constexpr ErrorCode kScriptConvertError = 30473;           // a value of the wrong type
inline constexpr ErrorCode kScriptPropertyNotSupportedError = 30474;
inline constexpr ErrorCode kScriptMethodNotSupportedError = 30475;
inline constexpr ErrorCode kScriptReadOnlyError = 30476;
inline constexpr ErrorCode kScriptInvalidParameterError = 30477;  // a value the operation cannot use
inline constexpr ErrorCode kScriptInvalidObjectError = 30614;     // the request does not apply to this object
