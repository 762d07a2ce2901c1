// Shared parts of the cache benchmarks: a cache of 100,000 files in 100
// folders in a temporary folder, timing, and the reference `du -sb`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace cachebench {

inline constexpr int kFolders = 100;
inline constexpr int kFilesPerFolder = 1000;
// The cache of a quick run (`--quick`): 1,000 files in 10 folders.
inline constexpr int kQuickFolders = 10;
inline constexpr int kQuickFilesPerFolder = 100;

// The shape of the cache a run builds.
struct CacheShape {
  int folders = kFolders;
  int filesPerFolder = kFilesPerFolder;
  int Files() const { return folders * filesPerFolder; }
};

// A temporary folder removed with its contents when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Fills `cacheFolder` (made when missing, emptied first) with `shape`'s
// folders of its files each, of 100 to 1,099 bytes, every file with its own
// modification time in a shuffled order. Returns the total bytes.
std::uint64_t BuildCache(const std::filesystem::path& cacheFolder, const CacheShape& shape = CacheShape{});

// Seconds the call takes on the monotonic clock.
template <class Function>
double SecondsOf(Function&& function);

// Seconds that `du -sb FOLDER` takes, output discarded; negative when du
// cannot be run or fails.
double TimeDiskUsage(const std::filesystem::path& folder);

// Bytes currently allocated from the heap.
std::uint64_t HeapBytesInUse();

// Prints the closing line: "NAME: ratio R (ours X, reference Y)".
void PrintRatio(const std::string& name, double ours, double reference);

}  // namespace cachebench

#include <chrono>

template <class Function>
double cachebench::SecondsOf(Function&& function) {
  const auto start = std::chrono::steady_clock::now();
  function();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
