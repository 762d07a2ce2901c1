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

// False with `why` set when a word is wrong: a second mode, an unknown
// option, a link that is not a decimal UID. Whether every part was given is
// the caller's to check, with its own usage text.
bool ParseDocumentLinksArguments(const Arguments& args, std::initializer_list<const char*> modes,
                                 DocumentLinksArguments& parsed, std::string& why);

}  // namespace vchost_app
