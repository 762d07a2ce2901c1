#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ResolutionSwitchTest.h"
#include "UtilsBoss.h"

ResolutionSwitchTest::PlacedAsset ResolutionSwitchTest::PlaceAsset(const std::string& id, const std::string& original,
                                                                   int32 preference) {
  const std::string uri = PutAsset(id, id + ".tif", original);
  SetLinkPreference(preference);
  const UIDRef resource = Resource(uri);
  // The new resource's handler checks its state at once, as when it is
  // placed: its stamp, time, size and rendition URL are the service's.
  HandlerOf(resource);
  return PlacedAsset{resource, LinkTo(resource)};
}

ResolutionSwitchTest::PlacedAsset ResolutionSwitchTest::PlaceLowAsset(const std::string& id,
                                                                      const std::string& original) {
  return PlaceAsset(id, original, 0);
}

ResolutionSwitchTest::PlacedAsset ResolutionSwitchTest::PlaceHighAsset(const std::string& id,
                                                                       const std::string& original) {
  return PlaceAsset(id, original, 1);
}

namespace {
constexpr const char* kNotUpdatedMark = "not updated since placed";
}  // namespace

UIDRef ResolutionSwitchTest::LinkTo(const UIDRef& resource) {
  const UIDRef link(document(), Manager()->CreateLink(resource.GetUID()));
  if (InterfacePtr<ILink> object = LinkOf(link)) object->SetResourceStamp(WideString(kNotUpdatedMark));
  return link;
}

ILinkUtils::LinkStatus ResolutionSwitchTest::StatusOf(const UIDRef& link) {
  InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
  return utils ? utils->GetLinkStatus(link) : ILinkUtils::kLinkUnknown;
}

bool ResolutionSwitchTest::Updated(const UIDRef& link) {
  InterfacePtr<ILink> object = LinkOf(link);
  return object && object->GetResourceStamp() != WideString(kNotUpdatedMark);
}

InterfacePtr<ILinkManager> ResolutionSwitchTest::Manager() {
  return InterfacePtr<ILinkManager>(document(), document()->GetRootUID(), UseDefaultIID());
}

InterfacePtr<ILinkResourceInfo> ResolutionSwitchTest::InfoOf(const UIDRef& resource) {
  // The handler reads the resource's information when it is made.
  HandlerOf(resource);
  return InterfacePtr<ILinkResourceInfo>(resource, UseDefaultIID());
}

int32 ResolutionSwitchTest::ResolutionOf(const UIDRef& resource) {
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  return info ? info->GetResolution() : -1;
}

InterfacePtr<ILink> ResolutionSwitchTest::LinkOf(const UIDRef& link) {
  return InterfacePtr<ILink>(link, UseDefaultIID());
}

UIDList ResolutionSwitchTest::ListOf(const std::vector<UIDRef>& resources) {
  UIDList list(document());
  for (const UIDRef& resource : resources) list.Append(resource.GetUID());
  return list;
}

ErrorCode ResolutionSwitchTest::Switch(ClassID commandClass, const UIDList& resources, InterfacePtr<ICommand>* command) {
  InterfacePtr<ICommand> created(CmdUtils::CreateCommand(commandClass));
  if (!created) {
    ADD_FAILURE() << "no switch command of class " << commandClass.Get();
    return kFailure;
  }
  created->SetItemList(resources);
  const ErrorCode result = CmdUtils::ProcessCommand(created);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  if (command != nullptr) *command = std::move(created);
  return result;
}

std::vector<korvex_sim::JournalEntry> ResolutionSwitchTest::ContentRequests() const {
  std::vector<korvex_sim::JournalEntry> found = Journal();
  std::erase_if(found, [](const korvex_sim::JournalEntry& entry) { return entry.query == "versions=0"; });
  return found;
}

std::vector<korvex_sim::JournalEntry> ResolutionSwitchTest::Requests(const std::string& prefix) const {
  std::vector<korvex_sim::JournalEntry> found;
  for (const korvex_sim::JournalEntry& entry : Journal()) {
    if (entry.path.rfind(prefix, 0) == 0) found.push_back(entry);
  }
  return found;
}
