// When two resource stamps describe the same content.
#pragma once

#include "WideString.h"

// True when the stamps are equal, or equal up to the first " {\"Data\"" of
// each (a stamp without it counts whole): the metadata after that marker
// never makes a link look changed.
bool StampsEquivalent(const WideString& first, const WideString& second);
