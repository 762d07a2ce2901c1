// The arguments of vchost drop.
#pragma once

#include <optional>
#include <string>

#include "Commands.h"
#include "PMPoint.h"
#include "PMTypes.h"

namespace vchost_app {

struct DropArguments {
  std::string document;
  std::string uri;
  bool asURL = false;           // --flavor url; default text
  std::optional<PMPoint> at;    // --at X,Y in the spread's coordinates; default the centre of its first page
  int32 spread = 1;             // --spread N, from 1
  // --select-text FRAME[:START[,END]]: FRAME alone puts the caret at the end
  // of its story, START alone a caret there.
  UID selectFrame = kInvalidUID;
  int32 selectStart = -1;
  int32 selectEnd = -1;
};

// False with `why` set on bad usage.
bool ParseDropArguments(const CommandArguments& args, DropArguments& parsed, std::string& why);

}  // namespace vchost_app
