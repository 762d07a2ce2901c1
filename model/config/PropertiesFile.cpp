#include "config/PropertiesFile.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "CoreFileUtils.h"
#include "IVCProperties.h"
#include "PMString.h"
#include "VarnelConnectorID.h"
#include "WideString.h"
#include "platform/Folders.h"
#include "stringnumeric.h"

namespace {

constexpr const char* kPropertiesFileName = "VCKorvex.properties";
constexpr uint32 kLargestCacheLimit = 100000;

bool IsExistingFolder(const IDFile& file) { return file.Exists() && file.GetAttribute(AFile::kIsFolder) != kFalse; }

std::string ToString(std::string_view value) { return std::string(value.data(), value.size()); }

PMString ToDisplayString(std::string_view value) {
  PMString text{WideString(ToString(value))};
  text.SetTranslatable(kFalse);
  return text;
}

// Numbers are 32 bits wide everywhere, so a value that does not fit is refused
// rather than cut down.
bool ToNumber(std::string_view value, uint32& number) {
  return stringnumeric::FromString<uint32>(WideString(ToString(value)), number) == kSuccess;
}

bool ToFlag(std::string_view value, bool& flag) {
  if (value == "true" || value == "1") {
    flag = true;
    return true;
  }
  if (value == "false" || value == "0") {
    flag = false;
    return true;
  }
  return false;
}

using DisplayStringSetter = void (IVCProperties::*)(PMString);
using TextSetter = void (IVCProperties::*)(const std::string&);
using NumberSetter = void (IVCProperties::*)(uint32);
using FlagSetter = void (IVCProperties::*)(bool);

PropertyLineResult Accepted(std::string warning = {}) { return {true, std::move(warning)}; }
PropertyLineResult Ignored(std::string reason) { return {false, std::move(reason)}; }

// A value kept as it stands (the file's rules store it) that cannot work.
std::string WarningFor(std::string_view key, std::string_view value, uint32 number) {
  if ((key == "vc.http.proxy_port" || key == "vc.https.proxy_port") && number > 65535)
    return "kept, but a port above 65535 cannot be reached";
  if (key == "vc.connector_url") {
    const std::string lower = [&] {
      std::string text(value.substr(0, 8));
      for (char& character : text) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
      return text;
    }();
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
      return "kept, but not an http or https URL: the service's page cannot be opened";
  }
  return {};
}

// The storing step of each value kind, bound to its setter. Each stores
// nothing and says why when the value does not convert.
template <DisplayStringSetter setter>
PropertyLineResult StoreDisplayString(IVCProperties& properties, std::string_view key, std::string_view value) {
  (properties.*setter)(ToDisplayString(value));
  return Accepted(WarningFor(key, value, 0));
}

template <TextSetter setter>
PropertyLineResult StoreText(IVCProperties& properties, std::string_view, std::string_view value) {
  (properties.*setter)(ToString(value));
  return Accepted();
}

// A number above `largest` is refused like one that does not parse.
template <NumberSetter setter, uint32 largest = std::numeric_limits<uint32>::max()>
PropertyLineResult StoreNumber(IVCProperties& properties, std::string_view key, std::string_view value) {
  uint32 number = 0;
  if (!ToNumber(value, number)) return Ignored("bad value: not a decimal number of at most 32 bits");
  if (number > largest) return Ignored("out of range: above " + std::to_string(largest));
  (properties.*setter)(number);
  return Accepted(WarningFor(key, value, number));
}

template <FlagSetter setter>
PropertyLineResult StoreFlag(IVCProperties& properties, std::string_view, std::string_view value) {
  bool flag = false;
  if (!ToFlag(value, flag)) return Ignored("bad value: not true, false, 1 or 0");
  (properties.*setter)(flag);
  return Accepted();
}

// Only an absolute path that names an existing folder is stored: a relative
// one would move the cache with the working folder of whoever started the host.
PropertyLineResult StoreCacheDir(IVCProperties& properties, std::string_view, std::string_view value) {
  IDFile folder;
  if (CoreFileUtils::UTF8ToAFile(ToString(value), folder) != kSuccess) return Ignored("bad value: not a path");
  if (value.front() != '/') return Ignored("relative path: the cache uses its default folder");
  if (!IsExistingFolder(folder)) return Ignored("bad value: not an existing folder");
  properties.SetCacheDir(folder);
  return Accepted();
}

struct PropertyKey {
  std::string_view key;
  PropertyLineResult (*apply)(IVCProperties& properties, std::string_view key, std::string_view value);
};

using Properties = IVCProperties;

// One entry per key, matched by length and bytes.
constexpr std::array<PropertyKey, 23> kPropertyKeys{{
    {"vc.connector_url", StoreDisplayString<&Properties::SetConnectorURL>},
    {"vc.connector_menu", StoreDisplayString<&Properties::SetConnectorMenu>},
    {"vc.uid", StoreText<&Properties::SetUID>},
    {"vc.pw", StoreText<&Properties::SetPW>},
    {"vc.connect_timeout", StoreNumber<&Properties::SetConnectTimeout>},
    {"vc.transfer_timeout", StoreNumber<&Properties::SetTransferTimeout>},
    // The setter clamps to 3..300.
    {"vc.link_status_interval", StoreNumber<&Properties::SetLinkStatusInterval>},
    {"vc.html_linking", StoreFlag<&Properties::SetHTMLLinking>},
    {"vc.cache_dir", StoreCacheDir},
    {"vc.cache_limit", StoreNumber<&Properties::SetCacheLimit, kLargestCacheLimit>},
    {"vc.http.proxy_auto_detect", StoreFlag<&Properties::SetHTTPProxyAutoDetect>},
    {"vc.http.proxy_server", StoreText<&Properties::SetHTTPProxyServer>},
    {"vc.http.proxy_port", StoreNumber<&Properties::SetHTTPProxyPort>},
    {"vc.http.proxy_id", StoreText<&Properties::SetHTTPProxyID>},
    {"vc.http.proxy_pw", StoreText<&Properties::SetHTTPProxyPW>},
    {"vc.https.proxy_auto_detect", StoreFlag<&Properties::SetHTTPSProxyAutoDetect>},
    {"vc.https.verify_ssl_certificate", StoreFlag<&Properties::SetVerifySSLCertificate>},
    {"vc.https.proxy_server", StoreText<&Properties::SetHTTPSProxyServer>},
    {"vc.https.proxy_port", StoreNumber<&Properties::SetHTTPSProxyPort>},
    {"vc.https.proxy_id", StoreText<&Properties::SetHTTPSProxyID>},
    {"vc.https.proxy_pw", StoreText<&Properties::SetHTTPSProxyPW>},
    {"vc.stall_timeout", StoreNumber<&Properties::SetStallTimeout>},
    {"vc.state_timeout", StoreNumber<&Properties::SetStateTimeout>},
}};

// Drops the CR of a CR LF line end, so that a file written on Windows reads
// the same. Only a line that ended at an LF had a CR LF pair.
void DropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// A line split at its first "=".
PropertyLineResult JudgeKeyValue(IVCProperties& properties, std::string_view key, std::string_view value) {
  if (key.empty()) return Ignored("empty key");
  if (value.empty()) return Ignored("empty value");
  for (const PropertyKey& entry : kPropertyKeys) {
    if (entry.key == key) return entry.apply(properties, key, value);
  }
  return Ignored("unknown key");
}

}  // namespace

std::string PropertiesFilePath() {
  const std::optional<std::string> appData = vcplatform::LocalAppDataFolder();
  if (!appData) return {};
  return *appData + "/" + kVarnelConnectorFolderName + "/" + kPropertiesFileName;
}

bool FindPropertiesFolder(IDFile& folder) {
  const std::optional<std::string> appData = vcplatform::LocalAppDataFolder();
  if (!appData) return false;
  IDFile candidate;
  if (CoreFileUtils::UTF8ToAFile(*appData, candidate) != kSuccess || !IsExistingFolder(candidate)) return false;
  if (!candidate.AppendName(std::string(kVarnelConnectorFolderName)) || !IsExistingFolder(candidate)) return false;
  folder = candidate;
  return true;
}

namespace {

// Notes beyond the report's maximum are only counted.
void AddNote(std::vector<PropertiesLineNote>& notes, uint32& notListed, uint32 line, std::string_view key,
             std::string reason) {
  if (notes.size() >= PropertiesFileReport::kMaximumNotes) {
    ++notListed;
    return;
  }
  notes.push_back({line, ToString(key), std::move(reason)});
}

PropertiesFileReport::State Unreadable(PropertiesFileReport& report, std::string why) {
  report.unreadableReason = std::move(why);
  return PropertiesFileReport::State::kUnreadable;
}

// The longest key of the table: a line whose first "=" comes later cannot
// name a key, so the reader need not keep more of it.
constexpr std::size_t LongestKey() {
  std::size_t longest = 0;
  for (const PropertyKey& entry : kPropertyKeys) longest = entry.key.size() > longest ? entry.key.size() : longest;
  return longest;
}

// One line as the reader takes it from the file.
struct FileLine {
  std::string head;        // the bytes before the first "=" (or the whole line), at most LongestKey() + 1
  bool overlong = false;   // the head was longer and is cut
  bool hasEquals = false;  // an "=" came; `value` holds what followed it
  std::string value;
};

// Reads the next line; false at the end of the file. Only the head up to the
// longest key and the value of a line that may name a key are kept, so a
// line of any length that cannot be a setting costs no memory. The line
// rules are the plain reader's: lines end at LF, a CR right before the LF is
// dropped, nothing else is trimmed.
bool ReadFileLine(std::istream& stream, FileLine& line) {
  line = FileLine();
  std::streambuf& bytes = *stream.rdbuf();
  bool any = false;
  for (int byte = bytes.sbumpc(); byte != std::char_traits<char>::eof(); byte = bytes.sbumpc()) {
    any = true;
    if (byte == '\n') {
      DropCarriageReturn(line.head);
      return true;
    }
    if (byte == '=') {
      line.hasEquals = true;
      break;
    }
    if (line.head.size() <= LongestKey()) {
      line.head.push_back(static_cast<char>(byte));
    } else {
      line.overlong = true;
    }
  }
  if (!line.hasEquals) return any;
  if (line.overlong) {
    stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return true;
  }
  std::getline(stream, line.value);
  if (!stream.eof()) DropCarriageReturn(line.value);
  if (!stream.bad()) stream.clear();
  return true;
}

PropertyLineResult JudgeFileLine(IVCProperties& properties, const FileLine& line) {
  if (!line.hasEquals) return line.head.empty() ? Accepted() : Ignored("no \"=\"");
  if (line.overlong) return Ignored("unknown key");
  return JudgeKeyValue(properties, line.head, line.value);
}

// Reads the file line by line, applying each.
PropertiesFileReport::State ReadLines(IVCProperties& properties, const std::string& path,
                                      PropertiesFileReport& report) {
  errno = 0;
  std::ifstream stream(path, std::ios::in | std::ios::binary);
  if (!stream.is_open()) return Unreadable(report, errno != 0 ? std::strerror(errno) : "cannot be opened");
  FileLine line;
  uint32 number = 0;
  while (ReadFileLine(stream, line)) {
    ++number;
    PropertyLineResult result = JudgeFileLine(properties, line);
    if (!result.accepted) {
      AddNote(report.ignored, report.ignoredNotListed, number, line.head, std::move(result.note));
    } else if (!result.note.empty()) {
      AddNote(report.warnings, report.warningsNotListed, number, line.head, std::move(result.note));
    }
    if (stream.bad()) break;
  }
  if (stream.bad()) return Unreadable(report, "read error after line " + std::to_string(number));
  return PropertiesFileReport::State::kRead;
}

// Where the file is and whether it can be read at all.
PropertiesFileReport::State ReadFileAt(IVCProperties& properties, const IDFile& propertiesFolder,
                                     PropertiesFileReport& report) {
  IDFile file = propertiesFolder;
  if (!file.AppendName(std::string(kPropertiesFileName))) return PropertiesFileReport::State::kNotFound;
  std::string path;
  if (CoreFileUtils::AFileToUTF8(file, path) != kSuccess) return PropertiesFileReport::State::kNotFound;
  report.path = path;
  if (!file.Exists()) return PropertiesFileReport::State::kNotFound;
  if (file.GetAttribute(AFile::kIsRegularFile) == kFalse) return Unreadable(report, "not a regular file");
  if (file.IsEmpty()) return PropertiesFileReport::State::kEmpty;
  return ReadLines(properties, path, report);
}

}  // namespace

void ReadPropertiesFile(IVCProperties& properties, const IDFile& propertiesFolder) {
  PropertiesFileReport report = properties.GetFileReport();
  report.ignored.clear();
  report.warnings.clear();
  report.ignoredNotListed = report.warningsNotListed = 0;
  report.unreadableReason.clear();
  report.state = ReadFileAt(properties, propertiesFolder, report);
  properties.SetFileReport(report);
}

bool ParsePropertyLine(IVCProperties& properties, std::string_view line) {
  return JudgePropertyLine(properties, line).accepted;
}

PropertyLineResult JudgePropertyLine(IVCProperties& properties, std::string_view line) {
  if (line.empty()) return Accepted();
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return Ignored("no \"=\"");
  return JudgeKeyValue(properties, line.substr(0, equals), line.substr(equals + 1));
}
