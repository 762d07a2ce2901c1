// Control of the test program's stand-ins for libcurl's global set-up.
#pragma once

#include <curl/curl.h>

namespace curl_interposer {
// The next curl_global_init reports failure without calling libcurl.
void FailNextInit(bool fail);
int InitCalls();
int CleanupCalls();
void ResetCounts();
}  // namespace curl_interposer
