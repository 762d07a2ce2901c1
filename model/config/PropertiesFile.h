// Reading the connector properties file "VCKorvex.properties".
#pragma once

#include <string>
#include <string_view>

#include "IDFile.h"

class IVCProperties;

// What one line did: `accepted` with an optional warning in `note` (a value
// kept as it stands that cannot work), or ignored with the reason in `note`.
struct PropertyLineResult {
  bool accepted = true;
  std::string note;
};

// Where the properties file is looked for, whether or not it exists; empty
// when the local application-data folder is unknown.
std::string PropertiesFilePath();

// The properties folder: "VarnelConnector" in the user's local
// application-data folder. False when either folder does not exist.
bool FindPropertiesFolder(IDFile& folder);

// Applies every valid line of the file in `propertiesFolder` to `properties`,
// in file order, reading one line at a time. A missing, empty or unreadable
// file changes nothing. What was found (file state, ignored lines, warnings)
// is stored with SetFileReport.
void ReadPropertiesFile(IVCProperties& properties, const IDFile& propertiesFolder);

// Applies one line (without its line end). True when the line was accepted
// (an empty line is accepted and changes nothing).
bool ParsePropertyLine(IVCProperties& properties, std::string_view line);
// The same, saying why a line was ignored or what is wrong with a value kept.
PropertyLineResult JudgePropertyLine(IVCProperties& properties, std::string_view line);
