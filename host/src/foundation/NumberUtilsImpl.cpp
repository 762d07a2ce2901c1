// The number utilities: decimal text in the separator of the session's locale.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "CPMUnknown.h"
#include "INumberUtils.h"
#include "ISession.h"
#include "PlugIn.h"

namespace host {
namespace {

// Languages whose numbers use a decimal comma.
constexpr std::array<std::string_view, 22> kDecimalCommaLanguages{
    "bg", "cs", "da", "de", "el", "es", "et", "fi", "fr", "hr", "hu",
    "id", "it", "lt", "lv", "nb", "nl", "pl", "pt", "ro", "ru", "sv"};

// Only the text before the first underscore counts: "de_DE" gives "de" and so a comma. Without an
// underscore, substr takes the whole locale.
char DecimalSeparatorOf(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find('_'));
  return std::find(kDecimalCommaLanguages.begin(), kDecimalCommaLanguages.end(), language) != kDecimalCommaLanguages.end()
             ? ','
             : '.';
}

// Accepts digits with at most one point and an optional leading minus: "-1.5" and ".5" pass, while
// "1.2.3", "+1" and "1e5" do not.
bool IsDecimalText(const std::string& text) {
  std::size_t points = 0;
  std::size_t digits = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char character = text[index];
    if (character >= '0' && character <= '9') {
      ++digits;
    } else if (character == '.') {
      ++points;
    } else if (character != '-' || index != 0) {
      return false;
    }
  }
  // Requiring a digit rejects empty text, "-" and ".".
  return digits > 0 && points <= 1;
}

}  // namespace

class NumberUtilsImpl : public CPMUnknown<INumberUtils> {
 public:
  explicit NumberUtilsImpl(IPMUnknown* boss) : CPMUnknown<INumberUtils>(boss) {}

  void LocalizeDecimalText(PMString& number) const override {
    ISession* session = GetExecutionContextSession();
    // Without a session the fallback locale yields a point, so the number stays as it is.
    const char separator = DecimalSeparatorOf(session != nullptr ? session->GetLocale() : "en_US");
    std::string text = number.GetUTF8String();
    // Text already localized, such as "1,5", is not decimal text here, so a second call changes
    // nothing.
    if (separator == '.' || !IsDecimalText(text)) return;
    // At most one point is present: "1234.5" becomes "1234,5", with no grouping added.
    std::replace(text.begin(), text.end(), '.', separator);
    number.SetString(text);
  }
};

CREATE_PMINTERFACE(NumberUtilsImpl, kNumberUtilsImpl.Get());

}  // namespace host
