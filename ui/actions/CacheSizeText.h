// The size of the asset cache as people read it in the cache actions' confirmations.
#pragma once

#include "PMString.h"
#include "PMTypes.h"

// Up to 10239 bytes in bytes, then kilobytes up to 1048575, megabytes up to
// 1073741823, gigabytes beyond: the number with one decimal (rounded, in the
// locale's decimal separator when the host offers its number utilities) put
// into the translated unit text ("kCacheSizeParamBytes", "kCacheSizeParamKB",
// "kCacheSizeParamMB", "kCacheSizeParamGB") at ^1. Not translatable.
PMString CacheSizeText(uint64 bytes);
