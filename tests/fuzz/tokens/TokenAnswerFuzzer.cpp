// libFuzzer target for the token-answer reader and the masking of answers
// and form bodies: any bytes a server or a proxy may send.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "korvex/TokenAnswer.h"
#include "korvex/TokenMasking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::optional<TokenAnswer> answer = ReadTokenAnswer(text);
  if (answer) {
    // A token ends at the first quote after its member, so it never holds one.
    if (answer->accessToken.empty() || answer->refreshToken.empty()) std::abort();
    if (answer->accessToken.find('"') != std::string::npos) std::abort();
    if (answer->refreshToken.find('"') != std::string::npos) std::abort();
    if (text.find(answer->accessToken) == std::string_view::npos) std::abort();
  }
  const std::string fileType = ReadFileTypeAnswer(text);
  if (fileType.find('"') != std::string::npos) std::abort();

  // Masking only ever replaces text, so the masked answer never reads a
  // token that is longer than the mask and was not in the input.
  const std::string masked = MaskStringMembers(text, {"access_token", "refresh_token"});
  if (const std::optional<TokenAnswer> again = ReadTokenAnswer(masked)) {
    if (again->accessToken.size() > 8 && text.find(again->accessToken) == std::string_view::npos) std::abort();
  }
  const std::string maskedForm = MaskFormFields(text, {"refresh_token", "client_secret"});
  if (maskedForm.empty() != text.empty()) std::abort();
  return 0;
}
