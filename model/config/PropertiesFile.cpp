#include "config/PropertiesFile.h"

#include <array>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "CoreFileUtils.h"
#include "IVCProperties.h"
#include "PMString.h"
#include "WideString.h"
#include "platform/Folders.h"
#include "stringnumeric.h"

namespace {

constexpr const char* kPropertiesFolderName = "VarnelConnector";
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

// The storing step of each value kind, bound to its setter. Each returns
// false, storing nothing, when the value does not convert.
template <DisplayStringSetter setter>
bool StoreDisplayString(IVCProperties& properties, std::string_view value) {
  (properties.*setter)(ToDisplayString(value));
  return true;
}

template <TextSetter setter>
bool StoreText(IVCProperties& properties, std::string_view value) {
  (properties.*setter)(ToString(value));
  return true;
}

// A number above `largest` is refused like one that does not parse.
template <NumberSetter setter, uint32 largest = std::numeric_limits<uint32>::max()>
bool StoreNumber(IVCProperties& properties, std::string_view value) {
  uint32 number = 0;
  if (!ToNumber(value, number) || number > largest) return false;
  (properties.*setter)(number);
  return true;
}

template <FlagSetter setter>
bool StoreFlag(IVCProperties& properties, std::string_view value) {
  bool flag = false;
  if (!ToFlag(value, flag)) return false;
  (properties.*setter)(flag);
  return true;
}

// Only a path that names an existing folder is stored.
bool StoreCacheDir(IVCProperties& properties, std::string_view value) {
  IDFile folder;
  if (CoreFileUtils::UTF8ToAFile(ToString(value), folder) != kSuccess) return false;
  if (!IsExistingFolder(folder)) return false;
  properties.SetCacheDir(folder);
  return true;
}

struct PropertyKey {
  std::string_view key;
  bool (*apply)(IVCProperties& properties, std::string_view value);
};

using Properties = IVCProperties;

// One entry per key, matched by length and bytes.
constexpr std::array<PropertyKey, 22> kPropertyKeys{{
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
}};

// Drops the CR of a CR LF line end, so that a file written on Windows reads
// the same. Only a line that ended at an LF had a CR LF pair.
void DropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

bool FindPropertiesFolder(IDFile& folder) {
  const std::optional<std::string> appData = vcplatform::LocalAppDataFolder();
  if (!appData) return false;
  IDFile candidate;
  if (CoreFileUtils::UTF8ToAFile(*appData, candidate) != kSuccess || !IsExistingFolder(candidate)) return false;
  if (!candidate.AppendName(std::string(kPropertiesFolderName)) || !IsExistingFolder(candidate)) return false;
  folder = candidate;
  return true;
}

void ReadPropertiesFile(IVCProperties& properties, const IDFile& propertiesFolder) {
  IDFile file = propertiesFolder;
  if (!file.AppendName(std::string(kPropertiesFileName))) return;
  if (!file.Exists() || file.IsEmpty() || file.GetAttribute(AFile::kIsRegularFile) == kFalse) return;
  std::string path;
  if (CoreFileUtils::AFileToUTF8(file, path) != kSuccess) return;
  std::ifstream stream(path, std::ios::in | std::ios::binary);
  if (!stream.is_open()) return;
  std::string line;
  while (std::getline(stream, line)) {
    if (!stream.eof()) DropCarriageReturn(line);
    ParsePropertyLine(properties, line);
  }
}

bool ParsePropertyLine(IVCProperties& properties, std::string_view line) {
  if (line.empty()) return true;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = line.substr(0, equals);
  const std::string_view value = line.substr(equals + 1);
  if (key.empty() || value.empty()) return false;
  for (const PropertyKey& entry : kPropertyKeys) {
    if (entry.key == key) return entry.apply(properties, value);
  }
  return false;
}
