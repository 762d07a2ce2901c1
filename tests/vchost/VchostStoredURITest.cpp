// A document made before URIs holding controls or blanks were refused may
// still hold one: it is never asked for, neither by a state check nor for
// its content, and the link shows as missing, so the preflight names it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PreflightDocument.h"
#include "vctest/NginxServer.h"

namespace {

TEST_F(PreflightDocumentTest, AStoredURIHoldingABlankIsNeverAskedForAndShowsMissing) {
  vctest::NginxServer web;
  web.writeDocument("bad name.png", std::string(400, 'b'));
  BeginDocument();
  const Placed placed = Place(web.url() + "/bad name.png", "http web 133000000000000000 400");
  const std::string document = SaveAndQuit("stored");

  const vctest::VchostResult updated = Run({"--json", "update", document});
  EXPECT_EQ(updated.exitCode, 0) << updated.standardError;
  const vctest::VchostResult preflight = Run({"preflight", document, "--check"});
  EXPECT_EQ(preflight.exitCode, 3) << preflight.standardOutput << preflight.standardError;
  const nlohmann::json links = nlohmann::json::parse(Run({"--json", "links", document}).standardOutput, nullptr, false);
  ASSERT_EQ(links["links"].size(), 1u) << links.dump();
  EXPECT_EQ(links["links"][0]["link"], placed.link);
  EXPECT_EQ(links["links"][0]["state_name"], "missing") << links.dump();
  EXPECT_EQ(web.accessLog().find("/bad"), std::string::npos) << web.accessLog();
}

}  // namespace
