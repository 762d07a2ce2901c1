// libFuzzer target for the credential scope: any account URL and any URL a
// document, a stamp or a server answer may hold. The input is the account
// URL, a line break, and the URL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transfer/CredentialScope.h"

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lineBreak = text.find('\n');
  const std::string_view accountURL = lineBreak == std::string_view::npos ? std::string_view() : text.substr(0, lineBreak);
  const std::string_view url = lineBreak == std::string_view::npos ? text : text.substr(lineBreak + 1);

  const CredentialScope scope(accountURL, "korvex.com");
  const bool admitted = scope.Admits(url);
  if (admitted != scope.Admits(url)) std::abort();
  // What is admitted names the account or the service domain somewhere.
  if (admitted && Lower(url).find("korvex.com") == std::string::npos && accountURL.empty()) std::abort();

  // Whatever follows a foreign host's path, query or fragment decides nothing.
  const CredentialScope account("https://acct.example.net/", "korvex.com");
  for (const char* foreign : {"https://any.host/", "https://any.host?", "https://any.host#", "https://any.host:8/"}) {
    if (account.Admits(std::string(foreign) + std::string(url))) std::abort();
  }
  return 0;
}
