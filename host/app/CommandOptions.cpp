/*
 * Turns a CommandSyntax declaration into both a parser and help texts, so that the two agree on a
 * command's options. ParseCommandArguments walks the words once, checks each option against the
 * declaration and the options already accepted, and stores it in CommandArguments, whose lookups
 * scan that list in order. The help functions format the same option list as aligned rows or
 * Markdown.
 */
#include "CommandOptions.h"

#include <algorithm>
#include <cstdio>

namespace vchost_app {
namespace {

// The result points into `syntax.options`, so it is valid only while `syntax` lives unchanged;
// null means the option is not declared.
const OptionSpec* FindOption(const CommandSyntax& syntax, std::string_view name) {
  for (const OptionSpec& option : syntax.options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

std::string SeeHelp(const CommandSyntax& syntax) { return std::string(" (see vchost ") + syntax.name + " --help)"; }

// "--a and --b", "--a, --b and --c".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (index > 0) text += index + 1 == names.size() ? " and " : ", ";
    text += names[index];
  }
  return text;
}

// "--for SECONDS", "--update".
std::string OptionWithValue(const OptionSpec& option) {
  return option.value != nullptr ? std::string(option.name) + " " + option.value : std::string(option.name);
}

// --json is recognised by the literal text "[--json]" in the usage line, so a usage that spells it
// differently loses its help row.
bool TakesJSON(const CommandSyntax& syntax) { return std::string_view(syntax.usage).find("[--json]") != std::string_view::npos; }

// `text` broken into lines of at most `width` characters at blanks (a
// longer word stays whole on its own line), each ending with a line end.
std::string Wrapped(const std::string& text, std::size_t width) {
  std::string out;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the blank before the word. At width 10, "alpha beta gamma" gives "alpha beta" (5 +
    // 1 + 4 = 10), then "gamma".
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

constexpr const char* kJSONHelp = "machine-readable output on standard output";

}  // namespace

std::string HelpListRow(const std::string& term, const std::string& text, std::size_t termWidth,
                        std::size_t width) {
  const std::string indent(2 + termWidth + 1, ' ');
  // The text keeps at least 10 characters even when the term column leaves less. With termWidth 20
  // and width 79 the indent is 23 and the text gets 56.
  const std::size_t textWidth = width > indent.size() + 10 ? width - indent.size() : 10;
  std::string row = "  " + term;
  if (term.size() <= termWidth) {
    row += std::string(termWidth - term.size() + 1, ' ');
  } else {
    row += "\n" + indent;
  }
  const std::string lines = Wrapped(text, textWidth);
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = lines.find('\n', start);
    // The first line already stands at the text column, after the padding or the indent added
    // above.
    if (start > 0) row += indent;
    row += lines.substr(start, end - start + 1);
    start = end + 1;
  }
  // Wrapped gives nothing for an empty text, so the row's line end is added here.
  if (lines.empty()) row += "\n";
  return row;
}

bool CommandArguments::Has(std::string_view option) const {
  return std::any_of(given.begin(), given.end(), [option](const auto& entry) { return entry.first == option; });
}

// Returns the first match. A flag that was given yields an empty string, which differs from
// nothing.
std::optional<std::string> CommandArguments::Value(std::string_view option) const {
  for (const auto& [name, value] : given) {
    if (name == option) return value;
  }
  return std::nullopt;
}

std::vector<std::string> CommandArguments::Values(std::string_view option) const {
  std::vector<std::string> values;
  for (const auto& [name, value] : given) {
    if (name == option) values.push_back(value);
  }
  return values;
}

// `parsed` is cleared first; after a failure it still holds what was read before the bad word, so
// use it only when the result is true.
bool ParseCommandArguments(const CommandSyntax& syntax, const std::vector<std::string>& args, CommandArguments& parsed,
                           std::string& why) {
  parsed = CommandArguments{};
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string& word = args[index];
    // With optionsBeforeWords, the first plain word ends option reading: in "set NAME --value",
    // "--value" is kept as a word.
    const bool optionsEnded = syntax.optionsBeforeWords && !parsed.words.empty();
    if (optionsEnded || !word.starts_with("--")) {
      parsed.words.push_back(word);
      continue;
    }
    // "--for=10" splits into "--for" and "10". Without "=", `equals` is npos and substr takes the
    // whole word. Only the first "=" splits, so a value may contain more of them.
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const OptionSpec* option = FindOption(syntax, name);
    if (option == nullptr) {
      why = "unknown option " + name + " for " + syntax.name + SeeHelp(syntax);
      return false;
    }
    std::string value;
    if (option->value == nullptr) {
      if (equals != std::string::npos) {
        why = name + " takes no value" + SeeHelp(syntax);
        return false;
      }
    } else if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (index + 1 < args.size()) {
      // Takes the next word whatever it looks like, even one beginning with "--", and moves
      // `index` on so that it is not read again as an option.
      value = args[++index];
    } else {
      why = name + " needs a value" + SeeHelp(syntax);
      return false;
    }
    // `parsed` holds only earlier options here, because this one is added after the checks.
    if (!option->repeatable && parsed.Has(name)) {
      why = name + " is given more than once" + SeeHelp(syntax);
      return false;
    }
    for (const std::vector<std::string>& set : syntax.oneOf) {
      if (std::find(set.begin(), set.end(), name) == set.end()) continue;
      for (const std::string& other : set) {
        // Skipping `name` itself leaves repeats to the check above, so a repeatable option in a
        // set does not clash with itself.
        if (other != name && parsed.Has(other)) {
          why = std::string(syntax.name) + ": give one of " + Listed(set) + SeeHelp(syntax);
          return false;
        }
      }
    }
    parsed.given.emplace_back(name, std::move(value));
  }
  return true;
}

std::string CommandHelpText(const CommandSyntax& syntax) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const OptionSpec& option : syntax.options)
    rows.emplace_back(OptionWithValue(option) + (option.repeatable ? " (repeatable)" : ""), option.help);
  if (TakesJSON(syntax)) rows.emplace_back("--json", kJSONHelp);
  std::size_t width = 0;
  // The longest left part sets the column. With "--for SECONDS" (13) and "--update" (8), the
  // second is padded by 13 - 8 + 2 = 7 blanks.
  for (const auto& row : rows) width = std::max(width, row.first.size());
  std::string text = std::string("usage: vchost ") + syntax.usage + "\n\n" + Wrapped(syntax.summary, 78);
  if (!rows.empty()) {
    text += "\noptions:\n";
    for (const auto& [left, right] : rows) text += "  " + left + std::string(width - left.size() + 2, ' ') + right + "\n";
  }
  text += "\nvchost's own options (--plugins, --product, --locale, --alert-answer): see vchost --help\n";
  return text;
}

// Keeps the order of `commands`, whose pointers must not be null. Texts are inserted as they are,
// without Markdown escaping or wrapping.
std::string MarkdownCommandList(const std::vector<const CommandSyntax*>& commands) {
  std::string text;
  for (const CommandSyntax* syntax : commands) {
    text += std::string("- `vchost ") + syntax->usage + "`: " + syntax->summary + "\n";
    for (const OptionSpec& option : syntax->options)
      text += "  - `" + OptionWithValue(option) + "`" + (option.repeatable ? " (repeatable)" : "") + ": " + option.help +
              "\n";
  }
  return text;
}

}  // namespace vchost_app
