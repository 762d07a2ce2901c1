// Script IDs: the four-character codes that name script properties, methods,
// parameters, enumerators and object types.
#pragma once

#include <string>

#include "PMTypes.h"

using ScriptID = IDType<ScriptIDTag>;
inline constexpr ScriptID kInvalidScriptID{0};

// The ID of a four-character code, first character in the high byte:
// ScriptIDFromCode("pKAS") is 0x704B4153.
constexpr ScriptID ScriptIDFromCode(const char (&code)[5]) {
  return ScriptID{(static_cast<uint32>(static_cast<uint8>(code[0])) << 24) |
                  (static_cast<uint32>(static_cast<uint8>(code[1])) << 16) |
                  (static_cast<uint32>(static_cast<uint8>(code[2])) << 8) | static_cast<uint32>(static_cast<uint8>(code[3]))};
}

// The four characters of `id`, for messages and listings.
inline std::string ScriptIDCode(ScriptID id) {
  const uint32 value = id.Get();
  return std::string{static_cast<char>(value >> 24), static_cast<char>((value >> 16) & 0xFF),
                     static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// The code in single quotes, as scripts and messages write it: "'pKAS'".
inline std::string ScriptIDQuoted(ScriptID id) {
  std::string quoted(1, '\'');
  quoted.append(ScriptIDCode(id)).push_back('\'');
  return quoted;
}
