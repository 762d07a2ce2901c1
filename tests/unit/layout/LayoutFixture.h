// A session with the test link-resource provider and one new document, and
// the walks through its layout tree that the tests share.
#pragma once

#include <string>
#include <vector>

#include "HostFixture.h"
#include "IDataBase.h"
#include "IHierarchy.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "vctest/TempFolder.h"

namespace vctest {

class LayoutTest : public HostTest {
 protected:
  std::string PlugInsFolder() const override { return TestPlugInsFolder("link-factory"); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    document_ = session().NewDocument().GetDataBase();
    ASSERT_NE(document_, nullptr);
  }

  // The children of `node` in order; the spreads for the document's root.
  std::vector<UID> Children(UID node) const {
    std::vector<UID> children;
    if (node == document_->GetRootUID()) {
      InterfacePtr<ISpreadList> spreads(document_, node, UseDefaultIID());
      for (int32 index = 0; spreads && index < spreads->GetSpreadCount(); ++index) {
        children.push_back(spreads->GetNthSpreadUID(index));
      }
      return children;
    }
    InterfacePtr<IHierarchy> hierarchy(document_, node, UseDefaultIID());
    for (int32 index = 0; hierarchy && index < hierarchy->GetChildCount(); ++index) {
      children.push_back(hierarchy->GetChildUID(index));
    }
    return children;
  }
  UID FirstPage() const {
    std::vector<UID> spreads = Children(document_->GetRootUID());
    if (spreads.empty()) return kInvalidUID;
    std::vector<UID> pages = Children(spreads.front());
    return pages.empty() ? kInvalidUID : pages.front();
  }
  // A "vctest" URI for a file of `size` bytes made in the test's folder.
  std::string MakeContent(const std::string& name, std::size_t size) {
    const std::filesystem::path path = folder_.path() / name;
    folder_.writeFile(name, std::string(size, 'x'));
    return "vctest://" + path.string();
  }

  IDataBase* document_ = nullptr;
  TempFolder folder_;
};

}  // namespace vctest
