// The folders and files of the connector as the plug-in looks for them, for
// the diagnostic commands of vchost.
#pragma once

#include <optional>
#include <string>

namespace vchost_app {

// "VarnelConnector/VCKorvex.properties" in the local application-data
// folder, whether or not it exists; nullopt when that folder is unknown.
std::optional<std::string> PropertiesFilePath();
// True when the plug-in reads the file at `path` at start-up: it exists, is
// a regular file, and is not empty.
bool IsReadablePropertiesFile(const std::string& path);
// The Documents folder that the logs go to; nullopt when it is unknown.
std::optional<std::string> LogFolderPath();

}  // namespace vchost_app
