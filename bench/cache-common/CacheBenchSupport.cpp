/*
 * Builds a repeatable tree of small files in a scratch folder and times du over it, as the
 * yardstick a cache benchmark compares its own time with. A caller keeps a ScratchFolder alive,
 * fills a folder inside it with BuildCache, and may use the returned byte total as the expected
 * size. A failure to create the tree's files throws, while a failed du comes back as a negative
 * time.
 */
#include "CacheBenchSupport.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace cachebench {

ScratchFolder::ScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vcbench-cache-XXXXXX";
  // mkdtemp replaces the X characters in place, so the pattern holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::uint64_t BuildCache(const std::filesystem::path& cacheFolder, const CacheShape& shape) {
  std::filesystem::remove_all(cacheFolder);
  std::filesystem::create_directories(cacheFolder);
  const int files = shape.Files();
  std::vector<int> ages(files);
  std::iota(ages.begin(), ages.end(), 0);
  // The fixed seed gives each rebuild of the same shape the same sizes and ages, so rounds stay
  // comparable.
  std::mt19937 random(20261218);
  std::shuffle(ages.begin(), ages.end(), random);
  std::uniform_int_distribution<int> sizes(100, 1099);
  // One byte longer than the largest size drawn, 1,099, so a write never reads past its end.
  const std::string content(1100, 'c');
  std::uint64_t total = 0;
  for (int folder = 0; folder < shape.folders; ++folder) {
    const std::filesystem::path folderPath = cacheFolder / ("folder" + std::to_string(folder));
    std::filesystem::create_directory(folderPath);
    for (int file = 0; file < shape.filesPerFolder; ++file) {
      const int index = folder * shape.filesPerFolder + file;
      const std::string path =
          (folderPath / ("https-13350000000000" + std::to_string(index) + "-5000-picture" + std::to_string(index) + ".png"))
              .string();
      const int size = sizes(random);
      const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (descriptor < 0 || ::write(descriptor, content.data(), size) != size) throw std::runtime_error("cannot write " + path);
      // Set after the write, which would itself renew the modification time. Each index has its
      // own age, so the times are distinct and one second apart: with 1,000 files per folder, file
      // 5 of folder 2 is index 2005.
      const struct timespec times[2] = {{1'700'000'000 + ages[index], 0}, {1'700'000'000 + ages[index], 0}};
      ::futimens(descriptor, times);
      ::close(descriptor);
      total += static_cast<std::uint64_t>(size);
    }
  }
  return total;
}

double TimeDiskUsage(const std::filesystem::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string folderText = folder.string();
  char program[] = "du";
  char option[] = "-sb";
  std::vector<char> folderArgument(folderText.begin(), folderText.end());
  folderArgument.push_back('\0');
  char* arguments[] = {program, option, folderArgument.data(), nullptr};
  int status = 0;
  pid_t child = 0;
  const double seconds = SecondsOf([&] {
    if (::posix_spawnp(&child, "du", &actions, nullptr, arguments, environ) != 0) {
      // Status is still 0 here and would read as a clean exit, so the failed start is marked in
      // child.
      child = -1;
      return;
    }
    ::waitpid(child, &status, 0);
  });
  posix_spawn_file_actions_destroy(&actions);
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds;
}

std::uint64_t HeapBytesInUse() { return mallinfo2().uordblks; }

void PrintRatio(const std::string& name, double ours, double reference) {
  std::printf("%s: ratio %.3f (ours %.4f s, reference %.4f s)\n", name.c_str(), ours / reference, ours, reference);
  std::fflush(stdout);
}

}  // namespace cachebench
