/*
 * Sorts a command's words by position: the first non-empty one is the document, and each later one
 * must parse as a link UID.
 */
#include "DocumentLinksArguments.h"

#include "UIDArgument.h"

namespace vchost_app {

bool ParseDocumentLinksArguments(const CommandArguments& args, std::initializer_list<const char*> modes,
                                 DocumentLinksArguments& parsed, std::string& why) {
  for (const char* mode : modes) {
    if (args.Has(mode)) parsed.mode = mode;
  }
  for (const std::string& word : args.words) {
    // Tested before ParseUID, so a file named "123" is still taken as the document.
    if (parsed.document.empty()) {
      parsed.document = word;
    } else if (std::optional<UID> link = ParseUID(word)) {
      parsed.links.push_back(*link);
    } else {
      why = "a link is named by its decimal UID, not " + word;
      return false;
    }
  }
  return true;
}

}  // namespace vchost_app
