// vchost autoupdate DOC (--on|--off) LINK...: sets the named links'
// automatic update through the model plug-in's command and saves the document.
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "UtilsBoss.h"
#include "DocumentLinksArguments.h"
#include "OpenDocuments.h"

namespace vchost_app {
namespace {

struct AutoUpdateArguments {
  std::string document;
  std::optional<bool> on;
  std::vector<UID> links;
};

// False with `why` set on bad usage.
bool ParseAutoUpdateArguments(const CommandArguments& args, AutoUpdateArguments& parsed, std::string& why) {
  DocumentLinksArguments words;
  if (!ParseDocumentLinksArguments(args, {"--on", "--off"}, words, why)) return false;
  if (words.document.empty() || !words.mode || words.links.empty()) {
    why = "autoupdate takes the document file, --on or --off, and one or more link UIDs";
    return false;
  }
  parsed = AutoUpdateArguments{words.document, *words.mode == "--on", words.links};
  return true;
}

// The first of `links` that is not a link of `document`; kInvalidUID when all are.
UID FirstUnknownLink(IDataBase* document, const std::vector<UID>& links) {
  InterfacePtr<ILinkManager> manager = LinkManagerOf(document);
  for (UID uid : links) {
    InterfacePtr<ILink> link(manager ? manager->QueryLinkByUID(uid) : nullptr);
    if (!link) return uid;
  }
  return kInvalidUID;
}

ErrorCode SetAutoUpdate(IDataBase* document, const AutoUpdateArguments& parsed) {
  InterfacePtr<IVarnelConnectorFacade> facade(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
  if (!facade) return kFailure;
  UIDList list(document);
  for (UID uid : parsed.links) list.Append(uid);
  const ErrorCode result = facade->SetLinksAutoUpdate(list, *parsed.on);
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  return result;
}

}  // namespace

int RunAutoUpdateCommand(vchost::HostSession& session, const CommandArguments& args, bool json) {
  AutoUpdateArguments parsed;
  std::string why;
  if (!ParseAutoUpdateArguments(args, parsed, why)) {
    ReportError("usage", why);
    return 2;
  }
  // The session's own copy: inside a run an earlier command may have changed
  // it, and a copy of the file would lose this change when that one is saved.
  const CommandDocument document(session, "autoupdate", parsed.document);
  if (!document) return 1;
  if (const UID unknown = FirstUnknownLink(document.get(), parsed.links); unknown != kInvalidUID)
    return document.Fail(std::to_string(unknown) + " is not a link of " + parsed.document);
  if (SetAutoUpdate(document.get(), parsed) != kSuccess)
    return document.Fail("the links' automatic update could not be set (is the VarnelConnector plug-in loaded?)");
  const nlohmann::json report{{"document", parsed.document}, {"auto_update", *parsed.on}, {"links", parsed.links}};
  return document.SaveAndPrint(report, json, [on = *parsed.on](const nlohmann::json& shown) {
    for (const nlohmann::json& uid : shown["links"])
      std::printf("Link %u: automatic update %s.\n", uid.get<UID>(), on ? "on" : "off");
  });
}

}  // namespace vchost_app
