// Differential check of the properties file reader: a file read from disk
// must leave exactly the values, and list exactly the ignored lines, that
// applying its lines one by one gives (lines end at LF; a CR right before an
// LF is dropped; nothing else is trimmed).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "PropertiesTestSupport.h"
#include "config/PropertiesFile.h"

namespace {

constexpr const char* kKeys[] = {"vc.connector_url",           "vc.connector_menu",
                                 "vc.html_linking",            "vc.connect_timeout",
                                 "vc.transfer_timeout",        "vc.link_status_interval",
                                 "vc.uid",                     "vc.pw",
                                 "vc.cache_dir",               "vc.cache_limit",
                                 "vc.http.proxy_auto_detect",  "vc.http.proxy_server",
                                 "vc.http.proxy_port",         "vc.http.proxy_id",
                                 "vc.http.proxy_pw",           "vc.https.proxy_auto_detect",
                                 "vc.https.verify_ssl_certificate", "vc.https.proxy_server",
                                 "vc.https.proxy_port",        "vc.https.proxy_id",
                                 "vc.https.proxy_pw",          "vc.stall_timeout",
                                 "vc.state_timeout"};

// A private folder for the file, made once per process and removed at exit.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/vcfuzz-properties-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  static const bool removedAtExit = [] {
    std::atexit([] {
      ::unlink((Folder() + "/VCKorvex.properties").c_str());
      ::rmdir(Folder().c_str());
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

// The line numbers ParsePropertyLine rejects, splitting as the file rules say.
std::vector<uint32> ApplyLineByLine(IVCProperties& properties, std::string_view input) {
  std::vector<uint32> rejected;
  uint32 number = 0;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (!ParsePropertyLine(properties, line)) rejected.push_back(number);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return rejected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;  // an empty file is not read at all
  {
    std::ofstream file(Folder() + "/VCKorvex.properties", std::ios::binary | std::ios::trunc);
    file.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  vctest::StandaloneProperties fromFile;
  ReadPropertiesFile(fromFile.properties, IDFile(Folder()));
  vctest::StandaloneProperties byLine;
  const std::vector<uint32> rejected = ApplyLineByLine(byLine.properties, input);

  for (const char* key : kKeys) {
    if (vctest::Describe(fromFile.properties, key) != vctest::Describe(byLine.properties, key)) std::abort();
  }
  const PropertiesFileReport report = fromFile.properties.GetFileReport();
  if (report.state != PropertiesFileReport::State::kRead) std::abort();
  if (report.ignored.size() + report.ignoredNotListed != rejected.size()) std::abort();
  for (std::size_t index = 0; index < report.ignored.size(); ++index) {
    if (report.ignored[index].line != rejected[index]) std::abort();
  }
  return 0;
}
