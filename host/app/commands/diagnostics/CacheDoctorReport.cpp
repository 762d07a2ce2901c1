/*
 * Measures the session's asset cache into a JSON object and prints such an object as text.
 * CacheDoctorReport asks the cache for its own figures and counts the files by walking the folder;
 * PrintCacheDoctorReport works from the JSON alone, so both output forms show the same
 * measurement. The printer looks members up through const references, where nlohmann's operator[]
 * needs the key to exist, so both return paths of the builder must fill in the same member names.
 */
#include "CacheDoctorReport.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "InterfacePtr.h"

namespace vchost_app {
namespace {

// Regular files under `folder`, not following links to folders; entries that
// vanish or cannot be read are skipped.
std::uint64_t CountRegularFiles(const std::string& folder) {
  // Set by the constructor or by increment, and either ends the loop: a folder that cannot be
  // opened counts as 0 files, a walk that breaks off gives the count so far.
  std::error_code error;
  std::filesystem::recursive_directory_iterator entry(folder, std::filesystem::directory_options::skip_permission_denied,
                                                       error);
  std::uint64_t files = 0;
  for (; !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    // Kept apart from `error` so that one entry whose status cannot be read does not end the walk.
    std::error_code statusError;
    if (entry->is_regular_file(statusError)) ++files;
  }
  return files;
}

// The printer tests these members with is_string, so null for an empty text is what leaves the
// line out.
nlohmann::json TextOrNull(const std::string& text) {
  return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

}  // namespace

nlohmann::json CacheDoctorReport() {
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  if (!cache) {
    return {{"folder", nullptr}, {"initialised", false}, {"size", 0}, {"limit", 0}, {"files", 0},
            {"unused_reason", "no asset cache on the session (the model plug-in is not loaded)"},
            {"cache_dir_problem", nullptr}};
  }
  const IDFile folder = cache->GetFolder();
  uint64 folderSize = 0;
  const uint64 size = cache->GetSize(folderSize);
  return {{"folder", folder.HasPath() ? nlohmann::json(folder.GetPath()) : nlohmann::json(nullptr)},
          {"initialised", cache->IsInitialized()},
          {"size", size},
          {"limit", cache->GetLimit()},
          {"files", folder.HasPath() ? CountRegularFiles(folder.GetPath()) : 0},
          {"unused_reason", TextOrNull(cache->GetUnusedReason())},
          {"cache_dir_problem", TextOrNull(cache->GetConfiguredFolderProblem())}};
}

void PrintCacheDoctorReport(const nlohmann::json& cache) {
  const nlohmann::json& folder = cache["folder"];
  const nlohmann::json& unused = cache["unused_reason"];
  const nlohmann::json& configured = cache["cache_dir_problem"];
  std::printf("cache folder: %s (%s)\n", folder.is_string() ? folder.get<std::string>().c_str() : "none",
              cache["initialised"].get<bool>() ? "initialised" : "not initialised");
  if (unused.is_string()) std::printf("cache not in use: %s\n", unused.get<std::string>().c_str());
  if (configured.is_string()) std::printf("cache: %s\n", configured.get<std::string>().c_str());
  // get converts between number types, so the plain 0 values of the report without a cache print
  // like the measured ones.
  std::printf("cache: %llu bytes in %llu files, limit %llu bytes\n",
              static_cast<unsigned long long>(cache["size"].get<std::uint64_t>()),
              static_cast<unsigned long long>(cache["files"].get<std::uint64_t>()),
              static_cast<unsigned long long>(cache["limit"].get<std::uint64_t>()));
}

}  // namespace vchost_app
