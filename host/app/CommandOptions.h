// What a vchost command takes, declared once: its options (name, whether it
// takes a value, whether it may be repeated, a line of help), the options of
// which at most one may be given, and the one parser that reads a command's
// words against that declaration. The help texts (vchost CMD --help, the
// README's command list) are printed from the same declaration.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vchost_app {

struct OptionSpec {
  const char* name;  // "--for"
  // The value's name in help texts ("SECONDS"); null for a flag, which takes
  // no value.
  const char* value;
  const char* help;  // one line
  // True: may be given more than once, each value kept in order. Any other
  // option given twice is bad usage.
  bool repeatable = false;
};

struct CommandSyntax {
  const char* name;
  const char* usage;    // "watch DOC [--for SECONDS] [--update] [--json]"
  const char* summary;  // what the command does
  std::vector<OptionSpec> options = {};
  // Sets of options of which at most one may be given ("--on", "--off").
  std::vector<std::vector<std::string>> oneOf = {};
  // True: options come before the command's first word; that word and every
  // word after it are the command's own, whatever they look like (script's
  // "set NAME --value").
  bool optionsBeforeWords = false;
};

// A command's words read against its syntax.
struct CommandArguments {
  std::vector<std::string> words;  // the words that are no option, in order
  // Each option given, in order, with its value ("" for a flag).
  std::vector<std::pair<std::string, std::string>> given;

  bool Has(std::string_view option) const;
  // The value of an option given once; nothing when it was not given.
  std::optional<std::string> Value(std::string_view option) const;
  // Every value of a repeatable option, in order.
  std::vector<std::string> Values(std::string_view option) const;
};

// Reads `args` (the words after the command's name) against `syntax`. A word
// that begins with "--" is an option: "--name VALUE" or "--name=VALUE" for
// one that takes a value, "--name" for a flag. False with `why` set on an
// unknown option, a missing value, a value given to a flag, an option
// repeated that may not be, or two options of one oneOf set; `why` names
// the option and ends with where to look: "(see vchost CMD --help)".
bool ParseCommandArguments(const CommandSyntax& syntax, const std::vector<std::string>& args, CommandArguments& parsed,
                           std::string& why);

// `vchost CMD --help`: the usage line, the summary, then one line per option
// (and --json), aligned.
std::string CommandHelpText(const CommandSyntax& syntax);

// One row of a help list: `term` in a column of `termWidth` characters after
// two blanks, then `text` wrapped at `width`, its further lines indented to
// the text's column. A term too long for its column stands on a line of its
// own and the text starts on the next, so the text column stays aligned.
std::string HelpListRow(const std::string& term, const std::string& text, std::size_t termWidth,
                        std::size_t width = 79);

// The README's command list: one Markdown list item per command with its
// usage and summary, one nested item per option.
std::string MarkdownCommandList(const std::vector<const CommandSyntax*>& commands);

}  // namespace vchost_app
