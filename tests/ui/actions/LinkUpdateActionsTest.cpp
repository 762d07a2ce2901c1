// Updating targeted and all links through the menu: the host's link
// utilities ask each resource's state updater (here the fake provider of the
// scheme "vctest", which writes what it was asked into the resource).
#include <gtest/gtest.h>

#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "MenuActionsTest.h"
#include "StringUtils.h"
#include "VarnelConnectorUIID.h"

namespace {

class LinkUpdateActionsTest : public MenuActionsTest {
 protected:
  std::string PlugInsFolder() const override {
    return MakePlugInsFolder({vctest::ProductPlugIn("VarnelConnector.so"), vctest::ProductPlugIn("VarnelConnectorUI.so"),
                              vctest::TestPlugIn("link-provider-fake", "FakeLinkProviderPlugIn.so")});
  }
  // What the fake updater left in the resource of `link`: the stamp of a
  // check made now (empty: none).
  std::string StampOf(UID link) {
    InterfacePtr<ILinkResource> resource(document(), ResourceOf(link), UseDefaultIID());
    if (!resource) return "no resource";
    std::string stamp;
    StringUtils::ConvertWideStringToUTF8(resource->GetStamp(), stamp);
    return stamp;
  }
};

TEST_F(LinkUpdateActionsTest, TargetedLinksAloneAreChecked) {
  const UID first = AddLink("vctest://pictures/one.png");
  const UID second = AddLink("vctest://pictures/two.png");
  const UID third = AddLink("vctest://pictures/three.png");
  Point({first, second}, third);
  Choose(kUpdateTargetedLinksActionID);
  EXPECT_EQ(StampOf(third), "checked now, flag 1") << "the row under the menu, not among the selected";
  EXPECT_EQ(StampOf(first), "");
  EXPECT_EQ(StampOf(second), "");
  Point({first, second});
  Choose(kUpdateTargetedLinksActionID);
  EXPECT_EQ(StampOf(first), "checked now, flag 1");
  EXPECT_EQ(StampOf(second), "checked now, flag 1");
}

TEST_F(LinkUpdateActionsTest, AllLinksOfTheFrontDocumentAreChecked) {
  const UID first = AddLink("vctest://pictures/one.png");
  const UID second = AddLink("vctest://pictures/two.png");
  Point({});
  Choose(kUpdateAllLinksActionID);
  EXPECT_EQ(StampOf(first), "checked now, flag 1");
  EXPECT_EQ(StampOf(second), "checked now, flag 1");
}

}  // namespace
