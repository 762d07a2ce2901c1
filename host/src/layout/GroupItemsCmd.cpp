// Groups page items of one spread layer.
#include <algorithm>
#include <vector>

#include "LayoutIDs.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "layout/LayoutTree.h"

namespace host {

// Item list: two or more page items lying directly on the same spread layer.
// The group takes the place of the frontmost of them, keeps them in their
// order, and has their bounds together. It fails with kFailure and a
// message, changing nothing, for anything else. One undo step. Main thread only.
class GroupItemsCmd : public Command {
 public:
  explicit GroupItemsCmd(IPMUnknown* boss) : Command(boss) {}

 protected:
  void Do() override {
    if (ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return;
    const UIDList& items = *GetItemList();
    IDataBase* document = items.GetDataBase();
    if (document == nullptr || items.Length() < 2) return Fail("a group needs two or more items");
    const UID layer = ParentOf(document, items[0]);
    if (document->GetClass(layer) != kSpreadLayerBoss) return Fail("only items on a layer can be grouped");
    std::vector<UID> order = LayoutTree::ItemsOf(document, layer);
    std::vector<UID> members;
    PMRect bounds;
    for (UID item : order) {
      if (!items.Contains(item)) continue;
      InterfacePtr<IGeometry> geometry(document, item, UseDefaultIID());
      if (!geometry || !LayoutTree::IsPageItem(document, item)) return Fail("only page items can be grouped");
      bounds = members.empty() ? geometry->GetBounds() : Union(bounds, geometry->GetBounds());
      members.push_back(item);
    }
    if (static_cast<int32>(members.size()) != items.Length()) return Fail("the items are not all on one layer");
    const auto front = std::find(order.begin(), order.end(), members.back());
    const int32 index = static_cast<int32>(front - order.begin()) + 1 - static_cast<int32>(members.size());
    const UID group = document->NewUID(kGroupItemBoss);
    InterfacePtr<IGeometry> groupGeometry(document, group, UseDefaultIID());
    if (!groupGeometry) return Fail("the group could not be made");
    groupGeometry->SetBounds(bounds);
    for (UID member : members) LayoutTree::Attach(document, group, member);
    LayoutTree::Attach(document, layer, group, index);
  }

  PMString* CreateName() override { return new PMString("Group"); }

 private:
  static UID ParentOf(IDataBase* document, UID item) {
    InterfacePtr<IHierarchy> node(document, item, UseDefaultIID());
    return node ? node->GetParentUID() : kInvalidUID;
  }
  static PMRect Union(const PMRect& a, const PMRect& b) {
    return PMRect(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                  std::max(a.Bottom(), b.Bottom()));
  }
  static void Fail(const std::string& message) {
    const PMString text(message);
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
  }
};

CREATE_PMINTERFACE(GroupItemsCmd, kGroupItemsCmdImpl.Get());

}  // namespace host
