// The host's own string table (its user-interface texts), beside the plug-ins'.
#pragma once

namespace host {

// Adds the host's texts to the process-wide string tables.
void AddHostStrings();

}  // namespace host
