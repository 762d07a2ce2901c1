// libFuzzer target for the token-answer reader and the masking of answers
// and form bodies: any bytes a server or a proxy may send.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "korvex/TokenAnswer.h"
#include "korvex/TokenMasking.h"
#include "util/JSONStringText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Escapes are decoded, so a value stands in the input as it is only where
  // the input holds none.
  const bool unescaped = text.find('\\') == std::string_view::npos;
  const std::optional<TokenAnswer> answer = ReadTokenAnswer(text);
  if (answer) {
    // A token goes into a header and the panel's message: never a quote or
    // a control character, whatever the escapes decode to.
    if (answer->accessToken.empty() || answer->refreshToken.empty()) std::abort();
    if (!JSONStringText::IsPlainText(answer->accessToken)) std::abort();
    if (!JSONStringText::IsPlainText(answer->refreshToken)) std::abort();
    if (unescaped && text.find(answer->accessToken) == std::string_view::npos) std::abort();
  }
  const std::string fileType = ReadFileTypeAnswer(text);
  if (!JSONStringText::IsPlainText(fileType)) std::abort();

  // Masking only ever replaces text, so the masked answer never reads a
  // token that is longer than the mask and was not in the input.
  const std::string masked = MaskStringMembers(text, {"access_token", "refresh_token"});
  if (const std::optional<TokenAnswer> again = ReadTokenAnswer(masked)) {
    if (unescaped && again->accessToken.size() > 8 && text.find(again->accessToken) == std::string_view::npos) {
      std::abort();
    }
  }
  const std::string maskedForm = MaskFormFields(text, {"refresh_token", "client_secret"});
  if (maskedForm.empty() != text.empty()) std::abort();
  return 0;
}
