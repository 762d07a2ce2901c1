/*
 * Translates the spelled name of an identifier into its number. The names sit in a table fixed at
 * compile time, and LookUpHostName scans it for an entry with the right identifier space and the
 * same text. The table is kept by hand and is separate from the boss definitions:
 * kPlaceItemCmdBoss is defined by the host but has no entry here, while kTextFrameBoss has an
 * entry without a definition among the host's bosses. A name that resolves is therefore no proof
 * that such a boss can be created, and a new identifier can be looked up only once it is entered
 * here.
 */
#include "objectmodel/HostNames.h"

#include <array>

#include "ActionIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "LayoutIDs.h"

namespace host {
namespace {

// One row of the table. It stays a plain aggregate of literal types, which lets the whole table be
// a constexpr array that needs no set-up at start and no lock when read.
struct Name {
  // Part of the search key, because numbers of different spaces are unrelated: a class and an
  // interface may have the same value, so a name has to be resolved in the space where its number
  // will be used.
  IdentifierSpace space;
  // A view of a string literal, which lives as long as the program. A row built from a temporary
  // string would be left with a dangling view.
  std::string_view text;
  // The bare number taken out of the typed identifier with Get(), so that one row type can serve
  // interfaces, classes, implementations and services. The type is lost here, and space is what
  // still tells them apart.
  uint32 value;
};

// The array's length is deduced from the rows, so a row can be added without adjusting a count,
// but each one must spell out Name for the deduction to work. The order of the rows has no meaning
// for the search, as long as no pair of space and text occurs twice. In each row the compiler
// checks the constant but not the text beside it: a misspelled string still compiles and its
// proper name is then not found. The space must also fit the constant, kService for a service and
// so on.
constexpr std::array kNames{
    Name{IdentifierSpace::kInterface, "IID_IPMSTREAM", IID_IPMSTREAM.Get()},
    Name{IdentifierSpace::kInterface, "IID_IBOOLDATA", IID_IBOOLDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISESSION", IID_ISESSION.Get()},
    Name{IdentifierSpace::kInterface, "IID_IWORKSPACE", IID_IWORKSPACE.Get()},
    Name{IdentifierSpace::kInterface, "IID_ICOMMAND", IID_ICOMMAND.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISUBJECT", IID_ISUBJECT.Get()},
    Name{IdentifierSpace::kInterface, "IID_IOBSERVER", IID_IOBSERVER.Get()},
    Name{IdentifierSpace::kInterface, "IID_IK2SERVICEPROVIDER", IID_IK2SERVICEPROVIDER.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISTARTUPSHUTDOWN", IID_ISTARTUPSHUTDOWN.Get()},
    Name{IdentifierSpace::kInterface, "IID_IRESPONDER", IID_IRESPONDER.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISIGNALMGR", IID_ISIGNALMGR.Get()},
    Name{IdentifierSpace::kInterface, "IID_IDOCUMENTSIGNALDATA", IID_IDOCUMENTSIGNALDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_IDOCUMENT", IID_IDOCUMENT.Get()},
    Name{IdentifierSpace::kInterface, "IID_IACTIONCOMPONENT", IID_IACTIONCOMPONENT.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKRESOURCE", IID_ILINKRESOURCE.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINK", IID_ILINK.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKMANAGER", IID_ILINKMANAGER.Get()},
    Name{IdentifierSpace::kInterface, "IID_IPANELEVENTSERVICE", IID_IPANELEVENTSERVICE.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISCRIPT", IID_ISCRIPT.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISCRIPTPROVIDER", IID_ISCRIPTPROVIDER.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKRESOURCEFACTORY", IID_ILINKRESOURCEFACTORY.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKRESOURCEHANDLER", IID_ILINKRESOURCEHANDLER.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKRESOURCESTATEUPDATER", IID_ILINKRESOURCESTATEUPDATER.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKUTILS", IID_ILINKUTILS.Get()},
    Name{IdentifierSpace::kInterface, "IID_IASYNCWORKPROCESSORFACTORY", IID_IASYNCWORKPROCESSORFACTORY.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKCOMMANDSIGNALDATA", IID_ILINKCOMMANDSIGNALDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKINFOPROVIDER", IID_ILINKINFOPROVIDER.Get()},
    Name{IdentifierSpace::kInterface, "IID_IDATAEXCHANGEHANDLER", IID_IDATAEXCHANGEHANDLER.Get()},
    Name{IdentifierSpace::kInterface, "IID_IDRAGDROPTARGETFLAVORHELPER", IID_IDRAGDROPTARGETFLAVORHELPER.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILINKSPANELPREFS", IID_ILINKSPANELPREFS.Get()},
    Name{IdentifierSpace::kClass, "kSessionBoss", kSessionBoss.Get()},
    Name{IdentifierSpace::kClass, "kLinkResourceBoss", kLinkResourceBoss.Get()},
    Name{IdentifierSpace::kClass, "kLinkBoss", kLinkBoss.Get()},
    Name{IdentifierSpace::kClass, "kWorkspaceBoss", kWorkspaceBoss.Get()},
    Name{IdentifierSpace::kClass, "kSessionDataBoss", kSessionDataBoss.Get()},
    Name{IdentifierSpace::kClass, "kDocBoss", kDocBoss.Get()},
    Name{IdentifierSpace::kClass, "kDocWorkspaceBoss", kDocWorkspaceBoss.Get()},
    Name{IdentifierSpace::kClass, "kUtilsBoss", kUtilsBoss.Get()},
    Name{IdentifierSpace::kClass, "kPreferencesObjectScriptBoss", kPreferencesObjectScriptBoss.Get()},
    Name{IdentifierSpace::kImplementation, "kBoolDataImpl", kBoolDataImpl.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISPREAD", IID_ISPREAD.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILAYOUTVIEW", IID_ILAYOUTVIEW.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILAYOUTCMDDATA", IID_ILAYOUTCMDDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISTRINGDATA", IID_ISTRINGDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISTOPONFAILUREBOOLDATA", IID_ISTOPONFAILUREBOOLDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_ICOMMANDLIST", IID_ICOMMANDLIST.Get()},
    Name{IdentifierSpace::kInterface, "IID_IFRAMEPLACEMENT", IID_IFRAMEPLACEMENT.Get()},
    Name{IdentifierSpace::kInterface, "IID_IFRAMEHITFALLBACK", IID_IFRAMEHITFALLBACK.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISELECTIONMANAGER", IID_ISELECTIONMANAGER.Get()},
    Name{IdentifierSpace::kInterface, "IID_ITEXTSELECTIONSUITE", IID_ITEXTSELECTIONSUITE.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILAYOUTUTILS", IID_ILAYOUTUTILS.Get()},
    Name{IdentifierSpace::kInterface, "IID_IGEOMETRYUTILS", IID_IGEOMETRYUTILS.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILAYOUTVIEWUTILS", IID_ILAYOUTVIEWUTILS.Get()},
    Name{IdentifierSpace::kInterface, "IID_ISELECTIONUTILS", IID_ISELECTIONUTILS.Get()},
    Name{IdentifierSpace::kInterface, "IID_IPLACEUTILS", IID_IPLACEUTILS.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILAYOUTCONTROLDATA", IID_ILAYOUTCONTROLDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_ILAYOUTHITTEST", IID_ILAYOUTHITTEST.Get()},
    Name{IdentifierSpace::kInterface, "IID_IHITTESTHANDLER", IID_IHITTESTHANDLER.Get()},
    Name{IdentifierSpace::kInterface, "IID_IPLACEDITEMPREFS", IID_IPLACEDITEMPREFS.Get()},
    Name{IdentifierSpace::kInterface, "IID_IIMPORTRESOURCECMDDATA", IID_IIMPORTRESOURCECMDDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_IAPPENDTOPLACEGUNBOOLDATA", IID_IAPPENDTOPLACEGUNBOOLDATA.Get()},
    Name{IdentifierSpace::kInterface, "IID_IPLACEGUN", IID_IPLACEGUN.Get()},
    Name{IdentifierSpace::kInterface, "IID_IHIERARCHY", IID_IHIERARCHY.Get()},
    Name{IdentifierSpace::kInterface, "IID_IIMPORTPROVIDER", IID_IIMPORTPROVIDER.Get()},
    Name{IdentifierSpace::kClass, "kLayoutViewBoss", kLayoutViewBoss.Get()},
    Name{IdentifierSpace::kClass, "kStringDataBoss", kStringDataBoss.Get()},
    Name{IdentifierSpace::kClass, "kSpreadBoss", kSpreadBoss.Get()},
    Name{IdentifierSpace::kClass, "kPageBoss", kPageBoss.Get()},
    Name{IdentifierSpace::kClass, "kGraphicPageItemBoss", kGraphicPageItemBoss.Get()},
    Name{IdentifierSpace::kClass, "kTextFrameBoss", kTextFrameBoss.Get()},
    Name{IdentifierSpace::kClass, "kStoryBoss", kStoryBoss.Get()},
    Name{IdentifierSpace::kClass, "kGroupItemBoss", kGroupItemBoss.Get()},
    Name{IdentifierSpace::kClass, "kCompositeCmdBoss", kCompositeCmdBoss.Get()},
    Name{IdentifierSpace::kClass, "kSetSpreadCmdBoss", kSetSpreadCmdBoss.Get()},
    Name{IdentifierSpace::kClass, "kImportAndLoadPlaceGunCmdBoss", kImportAndLoadPlaceGunCmdBoss.Get()},
    Name{IdentifierSpace::kImplementation, "kStringDataImpl", kStringDataImpl.Get()},
    Name{IdentifierSpace::kService, "kStartupShutdownService", kStartupShutdownService.Get()},
    Name{IdentifierSpace::kService, "kNewDocSignalResponderService", kNewDocSignalResponderService.Get()},
    Name{IdentifierSpace::kService, "kOpenDocSignalResponderService", kOpenDocSignalResponderService.Get()},
    Name{IdentifierSpace::kService, "kCloseDocSignalResponderService", kCloseDocSignalResponderService.Get()},
    Name{IdentifierSpace::kService, "kLinkResourceService", kLinkResourceService.Get()},
    Name{IdentifierSpace::kService, "kAsyncWorkProcessorFactoryService", kAsyncWorkProcessorFactoryService.Get()},
    Name{IdentifierSpace::kService, "kBeforeLinkCommandSignalService", kBeforeLinkCommandSignalService.Get()},
    Name{IdentifierSpace::kService, "kAfterLinkCommandSignalService", kAfterLinkCommandSignalService.Get()},
    Name{IdentifierSpace::kService, "kLinkInfoService", kLinkInfoService.Get()},
    Name{IdentifierSpace::kService, "kDataExchangeHandlerService", kDataExchangeHandlerService.Get()},
    Name{IdentifierSpace::kService, "kLayoutDragDropTargetFlavorHelperService",
         kLayoutDragDropTargetFlavorHelperService.Get()},
};

}  // namespace

// The caller must know the space beforehand. Asked for "kLinkBoss" in kClass, it returns
// kLinkBoss.Get(); asked for the same text in kInterface, it passes over that row and returns
// nothing.
std::optional<uint32> LookUpHostName(IdentifierSpace space, std::string_view name) {
  // A linear scan that ends at the first match; a miss costs a pass over the whole table.
  for (const Name& entry : kNames) {
    // The text must match exactly, in case and in length: "iid_ilink" does not find IID_ILINK, and
    // neither does "IID_ILINK" with a blank after it. An empty name matches no row.
    if (entry.space == space && entry.text == name) return entry.value;
  }
  // An unknown name is an ordinary result and not an error. The empty optional keeps it distinct
  // from every number, zero included, so callers should test for a value and not compare with 0.
  return std::nullopt;
}

}  // namespace host
