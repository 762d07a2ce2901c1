#include "DocumentLinksArguments.h"

#include <algorithm>

#include "UIDArgument.h"

namespace vchost_app {

bool ParseDocumentLinksArguments(const Arguments& args, std::initializer_list<const char*> modes,
                                 DocumentLinksArguments& parsed, std::string& why) {
  for (const std::string& word : args) {
    if (std::find(modes.begin(), modes.end(), word) != modes.end()) {
      if (parsed.mode) {
        // "give one of --a, --b and --c"
        why = "give one of ";
        std::size_t index = 0;
        for (const char* mode : modes) {
          if (index > 0) why += index + 1 == modes.size() ? " and " : ", ";
          why += mode;
          ++index;
        }
        return false;
      }
      parsed.mode = word;
    } else if (word.starts_with("--")) {
      why = "unknown option " + word;
      return false;
    } else if (parsed.document.empty()) {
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
