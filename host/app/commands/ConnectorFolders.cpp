/*
 * Finds the files and folders that the diagnostic commands report on, starting from the base
 * folders that the platform layer gives.
 */
#include "ConnectorFolders.h"

#include "IDFile.h"
#include "platform/Folders.h"

namespace vchost_app {

std::optional<std::string> PropertiesFilePath() {
  const std::optional<std::string> appData = vcplatform::LocalAppDataFolder();
  if (!appData) return std::nullopt;
  IDFile file(*appData);
  if (!file.AppendName(std::string("VarnelConnector")) || !file.AppendName(std::string("VCKorvex.properties")))
    return std::nullopt;
  return file.GetPath();
}

bool IsReadablePropertiesFile(const std::string& path) {
  const IDFile file(path);
  // Existence is tested first, so the type and size are asked only of a file that is there.
  return file.Exists() && file.GetAttribute(AFile::kIsRegularFile) != kFalse && !file.IsEmpty();
}

std::optional<std::string> LogFolderPath() { return vcplatform::DocumentsFolder(); }

}  // namespace vchost_app
