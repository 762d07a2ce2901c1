// Scheme kinds of link resources and links of a real document.
#include <gtest/gtest.h>

#include <string>

#include "IVarnelConnectorFacade.h"
#include "KorvexInfoHostTest.h"
#include "util/SchemeKind.h"

namespace {

using SchemeKindTest = KorvexInfoHostTest;

TEST_F(SchemeKindTest, ResourcesAndTheirLinksAreClassifiedByTheResourceURI) {
  struct Case {
    std::string uri;
    uint32 kind;
  };
  const Case cases[] = {
      {"file:///tmp/a.png", kSchemeKindFile}, {"adobevc://h/x", kSchemeKindAdobeVC}, {"buzzword:doc", kSchemeKindBuzzword},
      {"HTTP://h/a.png", kSchemeKindHTTP},    {"https://h/a.png", kSchemeKindHTTPS},  {"ftp://h/a.png", kSchemeKindOther},
  };
  for (const Case& testCase : cases) {
    UIDRef resource = CreateResource(testCase.uri);
    ASSERT_TRUE(resource.IsValid()) << testCase.uri;
    UIDRef link = CreateLink(resource.GetUID());
    ASSERT_TRUE(link.IsValid()) << testCase.uri;
    EXPECT_EQ(ResourceSchemeKind(resource), testCase.kind) << testCase.uri;
    EXPECT_EQ(LinkSchemeKind(link), testCase.kind) << testCase.uri;
  }
}

TEST_F(SchemeKindTest, ObjectsOfTheWrongKindOrNoneAreOther) {
  UIDRef resource = CreateResource("https://h/a.png");
  UIDRef link = CreateLink(resource.GetUID());
  ASSERT_TRUE(link.IsValid());
  EXPECT_EQ(ResourceSchemeKind(link), kSchemeKindOther) << "a link is no resource";
  EXPECT_EQ(LinkSchemeKind(resource), kSchemeKindOther) << "a resource is no link";
  EXPECT_EQ(ResourceSchemeKind(UIDRef()), kSchemeKindOther);
  EXPECT_EQ(LinkSchemeKind(UIDRef()), kSchemeKindOther);
  EXPECT_EQ(ResourceSchemeKind(UIDRef(document(), 999999)), kSchemeKindOther) << "unknown UID";
}

}  // namespace
