// A session with the test link-resource provider and one new document, and
// the walks through and changes of its layout tree that the tests share.
#pragma once

#include <string>
#include <vector>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostFixture.h"
#include "IDataBase.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "INewFrameCmdData.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "LayoutIDs.h"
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
  void TearDown() override {
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    HostTest::TearDown();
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
  UID Spread(int32 index) const {
    std::vector<UID> spreads = Children(document_->GetRootUID());
    return index < static_cast<int32>(spreads.size()) ? spreads[static_cast<std::size_t>(index)] : kInvalidUID;
  }
  std::vector<UID> Pages(UID spread) const {
    std::vector<UID> pages;
    InterfacePtr<ISpread> data(document_, spread, UseDefaultIID());
    for (int32 index = 0; data && index < data->GetPageCount(); ++index) pages.push_back(data->GetNthPage(index));
    return pages;
  }
  UID FirstPage() const {
    std::vector<UID> pages = Pages(Spread(0));
    return pages.empty() ? kInvalidUID : pages.front();
  }
  // The spread layer of `spread` for the document's active layer.
  UID TargetLayer(UID spread) const {
    InterfacePtr<ILayerList> layers(document_, document_->GetRootUID(), UseDefaultIID());
    InterfacePtr<ISpread> data(document_, spread, UseDefaultIID());
    return layers && data ? data->GetSpreadLayer(layers->GetActiveLayer()) : kInvalidUID;
  }
  // The page items on the active layer of the first spread, back to front.
  std::vector<UID> FirstLayerItems() const { return Children(TargetLayer(Spread(0))); }

  // Runs `command`; the global error it left is returned and cleared.
  static ErrorCode Process(ICommand* command) {
    const ErrorCode result = CmdUtils::ProcessCommand(command);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return result;
  }
  // A frame made by the host's frame command on `layer`; kInvalidUID when it failed.
  UID NewFrame(IFramePlacement::FrameKind kind, UID layer, const PMRect& bounds, const std::string& text = {}) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewFrameCmdBoss));
    InterfacePtr<INewFrameCmdData> data(command, UseDefaultIID());
    if (!data) return kInvalidUID;
    data->Set(kind, UIDRef(document_, layer), bounds, WideString(text));
    return Process(command) == kSuccess ? data->GetFrame() : kInvalidUID;
  }
  // A new spread at the end of the document; kInvalidUID when it failed.
  UID AddSpread() {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
    if (!command) return kInvalidUID;
    command->SetTarget(document_);
    if (Process(command) != kSuccess) return kInvalidUID;
    std::vector<UID> spreads = Children(document_->GetRootUID());
    return spreads.back();
  }

  // A "vctest" URI for a file of `size` bytes made in the test's folder.
  std::string MakeContent(const std::string& name, std::size_t size) {
    return MakeContentWith(name, std::string(size, 'x'));
  }
  std::string MakeContentWith(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder_.path() / name;
    folder_.writeFile(name, bytes);
    return "vctest://" + path.string();
  }

  IDataBase* document_ = nullptr;
  TempFolder folder_;
};

}  // namespace vctest
