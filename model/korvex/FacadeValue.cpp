/*
 * Keeps the conversion out of the header, so its includers don't need TextFunctions.h.
 */
#include "korvex/FacadeValue.h"

#include "util/TextFunctions.h"

std::string FacadeValue::ToUTF8Text(const WideString& value) { return ToUTF8(value); }
