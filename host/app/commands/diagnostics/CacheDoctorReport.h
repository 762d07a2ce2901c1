// The asset cache's part of `vchost doctor`.
#pragma once

#include <nlohmann/json.hpp>

namespace vchost_app {

// {"folder": path or null, "initialised": bool, "size": bytes, "limit":
// bytes, "files": number of regular files, "unused_reason": why the cache is
// not in use (null while it is), "cache_dir_problem": why the configured
// vc.cache_dir is not its base (null when it is, or none is set)}. Measures
// the cache (one walk of its folder). Without a cache on the session: folder
// null, the rest false or 0, and the reason says so. Main thread, inside a
// running session.
nlohmann::json CacheDoctorReport();

// Prints the report as text lines on standard output.
void PrintCacheDoctorReport(const nlohmann::json& cache);

}  // namespace vchost_app
