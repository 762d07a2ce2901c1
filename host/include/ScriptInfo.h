// Versions of the scripting interface a script is written for.
#pragma once

#include "PMTypes.h"

// A script states the version of the scripting interface it was written for;
// providers keep the answers older scripts rely on. Versions only grow.
class ScriptInfo {
 public:
  using ScriptVersion = int32;
  static constexpr ScriptVersion kCS3ScriptVersion = 5;
  static constexpr ScriptVersion kCS4ScriptVersion = 6;
  static constexpr ScriptVersion kCS5ScriptVersion = 7;
  static constexpr ScriptVersion kCS6ScriptVersion = 8;
  // What a request carries when the script names no version.
  static constexpr ScriptVersion kCurrentScriptVersion = 20;
};
