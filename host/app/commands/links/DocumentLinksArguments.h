#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "PMTypes.h"

namespace vchost_app {

// The words of a command that acts on links of one document in one of a
// few modes: "DOC --MODE LINK..." in any order of words.
struct DocumentLinksArguments {
  std::string document;
  std::optional<std::string> mode;  // the option given, "--on", "--high", ...
  std::vector<UID> links;
};

// The document (the first word), the mode given (the command's options let
// at most one through) and the links; false with `why` set when a link is
// not a decimal UID. Whether every part was given is the caller's to check,
// with its own usage text.
bool ParseDocumentLinksArguments(const CommandArguments& args, std::initializer_list<const char*> modes,
                                 DocumentLinksArguments& parsed, std::string& why);

}  // namespace vchost_app
