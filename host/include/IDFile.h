// The host's file reference type.
#pragma once

#include "AFile.h"

using IDFile = AFile;
