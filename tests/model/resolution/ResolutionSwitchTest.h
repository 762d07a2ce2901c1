// A document with Korvex asset links for the resolution switch tests: the
// product's plug-ins in the host, the Korvex simulator signed in.
#pragma once

#include <string>
#include <vector>

#include "ICommand.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "IResolutionSwitchReport.h"
#include "InterfacePtr.h"
#include "LinkHandlerHostTest.h"

class ResolutionSwitchTest : public LinkHandlerHostTest {
 protected:
  // An asset resource at low (or high) resolution, its stamp as the check
  // of a new resource leaves it, with one link that carries a mark in place
  // of its resource's stamp, so that a link update shows (it takes the
  // resource's stamp).
  struct PlacedAsset {
    UIDRef resource;
    UIDRef link;
  };
  PlacedAsset PlaceLowAsset(const std::string& id, const std::string& original = "original");
  PlacedAsset PlaceHighAsset(const std::string& id, const std::string& original = "original");
  UIDRef LinkTo(const UIDRef& resource);
  // The link's status in the Links panel's terms.
  ILinkUtils::LinkStatus StatusOf(const UIDRef& link);

  InterfacePtr<ILinkManager> Manager();
  InterfacePtr<ILinkResourceInfo> InfoOf(const UIDRef& resource);
  int32 ResolutionOf(const UIDRef& resource);
  InterfacePtr<ILink> LinkOf(const UIDRef& link);
  // Whether the link was updated since LinkTo made it: an update gives the
  // link its resource's stamp in place of the mark LinkTo left.
  bool Updated(const UIDRef& link);
  UIDList ListOf(const std::vector<UIDRef>& resources);

  // Processes the switch command of `commandClass` on `resources`; its result
  // (the global error is cleared again) and the command, for its report.
  ErrorCode Switch(ClassID commandClass, const UIDList& resources, InterfacePtr<ICommand>* command = nullptr);
  // The journal's requests whose path begins with `prefix`.
  std::vector<korvex_sim::JournalEntry> Requests(const std::string& prefix) const;
  // The journal's requests for content: all but the state checks, which a
  // switch makes for each resource it switches.
  std::vector<korvex_sim::JournalEntry> ContentRequests() const;
  static std::vector<UID> UIDsOf(const UIDList& list) { return list.UIDs(); }
  // `prefix` followed by `number`. Appended, not "text" + std::to_string():
  // GCC 12 at -O3 reports a false -Wrestrict for operator+(const char*, std::string&&).
  static std::string Numbered(const std::string& prefix, int number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
  }

 private:
  PlacedAsset PlaceAsset(const std::string& id, const std::string& original, int32 preference);
};
