// Reading the connector properties file "VCKorvex.properties".
#pragma once

#include <string_view>

#include "IDFile.h"

class IVCProperties;

// The properties folder: "VarnelConnector" in the user's local
// application-data folder. False when either folder does not exist.
bool FindPropertiesFolder(IDFile& folder);

// Applies every valid line of the file in `propertiesFolder` to `properties`,
// in file order. A missing, empty or unreadable file changes nothing.
void ReadPropertiesFile(IVCProperties& properties, const IDFile& propertiesFolder);

// Applies one line (without its line end). True when the line was accepted
// (an empty line is accepted and changes nothing).
bool ParsePropertyLine(IVCProperties& properties, std::string_view line);
