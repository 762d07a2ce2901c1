// Removing the temporary files of downloads whose process died.
#pragma once

#include "IDFile.h"

namespace AbandonedDownloads {

// Deletes every file of `folder` (not its subfolders) that has a temporary
// download name and that no running download holds locked; returns how many
// were deleted. A download of another process still running keeps its file.
int RemoveFrom(const IDFile& folder);

}  // namespace AbandonedDownloads
