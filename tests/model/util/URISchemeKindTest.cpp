// Scheme classification of URIs.
#include <gtest/gtest.h>

#include <string>

#include "IVarnelConnectorFacade.h"
#include "util/SchemeKind.h"

namespace {

TEST(URISchemeKindTest, ClassifiesLowerCasedSchemes) {
  struct Case {
    std::string uri;
    uint32 kind;
  };
  const Case cases[] = {
      {"file:///tmp/a.png", kSchemeKindFile},    {"adobevc://x/y", kSchemeKindAdobeVC},
      {"buzzword:doc", kSchemeKindBuzzword},     {"http://h/", kSchemeKindHTTP},
      {"HTTPS://h/", kSchemeKindHTTPS},          {"Http://h/", kSchemeKindHTTP},
      {"ftp://h/", kSchemeKindOther},            {"/no/scheme", kSchemeKindOther},
      {"httpx://h/", kSchemeKindOther},          {"", kSchemeKindOther},
  };
  for (const Case& testCase : cases) EXPECT_EQ(URISchemeKind(URI(WideString(testCase.uri))), testCase.kind) << testCase.uri;
}

}  // namespace
