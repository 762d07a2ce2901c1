// Identifiers as people read them in messages and reports: "0x164D00".
#pragma once

#include <cstdio>
#include <string>

#include "PMTypes.h"

inline std::string IdentifierText(uint32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

template <class Tag>
std::string IdentifierText(IDType<Tag> id) {
  return IdentifierText(id.Get());
}
