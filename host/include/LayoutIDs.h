// Identifiers of the host's layout, its views and selection, the text of
// stories and the place gun. Numbers that plug-ins know these facilities by
// keep their values; what the host names only for itself lives in the host
// block from offset 0x100 (this facility's range, apart from the others').
#pragma once

#include "HostIDs.h"

namespace host_ids {
inline constexpr uint32 kLayoutBlock = kHostBlock + 0x100;
}

// Interfaces plug-ins know by number.
// A spread: its pages, layers and place in the pasteboard; the placement
// parent of items placed on it.
inline constexpr PMIID IID_ISPREAD{0x502};
// A layout view of a document.
inline constexpr PMIID IID_ILAYOUTVIEW{0x601};
// The data of a command that acts on a layout view: its document and view.
inline constexpr PMIID IID_ILAYOUTCMDDATA{0x1005};
// A string carried by a boss (a scrap, a command's text).
inline constexpr PMIID IID_ISTRINGDATA{0x1007};
// The composite command's option and its list of commands.
inline constexpr PMIID IID_ISTOPONFAILUREBOOLDATA{0x100E};
inline constexpr PMIID IID_ICOMMANDLIST{0x100F};
// How a page item takes placed content and places itself.
inline constexpr PMIID IID_IFRAMEPLACEMENT{0x2C1E};
// What an item without IFramePlacement offers for a point instead (groups).
inline constexpr PMIID IID_IFRAMEHITFALLBACK{0x281};
// The view's selection manager and the text-selection suite.
inline constexpr PMIID IID_ISELECTIONMANAGER{0x28E};
inline constexpr PMIID IID_ITEXTSELECTIONSUITE{0x1CB};
// Utilities (UtilsBoss::QueryUtils).
inline constexpr PMIID IID_ILAYOUTUTILS{0x2C3B};
inline constexpr PMIID IID_IGEOMETRYUTILS{0x2C5A};
inline constexpr PMIID IID_ILAYOUTVIEWUTILS{0x1D03E};
inline constexpr PMIID IID_ISELECTIONUTILS{0x16103};
inline constexpr PMIID IID_IPLACEUTILS{0x7316};
// On the layout view.
inline constexpr PMIID IID_ILAYOUTCONTROLDATA{0x1D00C};
inline constexpr PMIID IID_ILAYOUTHITTEST{0x1D011};
// On every page item the hit test can find.
inline constexpr PMIID IID_IHITTESTHANDLER{0x1D07E};
// The size the host gives imported items, on the place-preference object.
inline constexpr PMIID IID_IPLACEDITEMPREFS{0x7304};
// The place-gun import command's data and its option.
inline constexpr PMIID IID_IIMPORTRESOURCECMDDATA{0x7307};
inline constexpr PMIID IID_IAPPENDTOPLACEGUNBOOLDATA{0x7311};

// Interfaces the host names for itself.
inline constexpr PMIID IID_ILAYERLIST{host_ids::kLayoutBlock + 0x01};
inline constexpr PMIID IID_IDOCUMENTLAYER{host_ids::kLayoutBlock + 0x02};
inline constexpr PMIID IID_ISPREADLAYER{host_ids::kLayoutBlock + 0x03};
inline constexpr PMIID IID_ITEXTFRAME{host_ids::kLayoutBlock + 0x04};
inline constexpr PMIID IID_ITEXTMODEL{host_ids::kLayoutBlock + 0x05};
inline constexpr PMIID IID_ILAYOUTVIEWLIST{host_ids::kLayoutBlock + 0x06};
inline constexpr PMIID IID_INEWFRAMECMDDATA{host_ids::kLayoutBlock + 0x07};

// Bosses plug-ins know by number.
// Makes a spread the current spread of a layout view (data: ILayoutCmdData;
// item list: the spread).
inline constexpr ClassID kSetSpreadCmdBoss{0x50B};
// Runs a list of commands as one (ICommandList, IID_ISTOPONFAILUREBOOLDATA).
inline constexpr ClassID kCompositeCmdBoss{0x1017};
// Imports a URI into a page item and loads it into the document's place gun.
inline constexpr ClassID kImportAndLoadPlaceGunCmdBoss{0x7310};

// Bosses the host names for itself.
inline constexpr ClassID kDocumentLayerBoss{host_ids::kLayoutBlock + 0x01};
inline constexpr ClassID kSpreadLayerBoss{host_ids::kLayoutBlock + 0x02};
inline constexpr ClassID kTextFrameBoss{host_ids::kLayoutBlock + 0x03};
inline constexpr ClassID kStoryBoss{host_ids::kLayoutBlock + 0x04};
inline constexpr ClassID kGroupItemBoss{host_ids::kLayoutBlock + 0x05};
inline constexpr ClassID kLayoutViewBoss{host_ids::kLayoutBlock + 0x06};
// Adds a spread with one page at the end of a document (target: the document).
inline constexpr ClassID kNewSpreadCmdBoss{host_ids::kLayoutBlock + 0x08};
// Makes a graphic or a text frame (data: INewFrameCmdData).
inline constexpr ClassID kNewFrameCmdBoss{host_ids::kLayoutBlock + 0x09};
// Adds a document layer on top (data: IStringData, its name; target: the document).
inline constexpr ClassID kNewLayerCmdBoss{host_ids::kLayoutBlock + 0x0A};
// Groups page items of one spread layer (item list: the items).
inline constexpr ClassID kGroupItemsCmdBoss{host_ids::kLayoutBlock + 0x0B};
// A boss that carries one IStringData, for plug-ins that keep a string on a
// boss of their own making.
inline constexpr ClassID kStringDataBoss{host_ids::kLayoutBlock + 0x0C};

// Implementations the host registers for these bosses (plug-ins may name
// kStringDataImpl for a string on a boss of their own).
inline constexpr ImplementationID kLayerListImpl{host_ids::kLayoutBlock + 0x01};
inline constexpr ImplementationID kDocumentLayerImpl{host_ids::kLayoutBlock + 0x02};
inline constexpr ImplementationID kSpreadImpl{host_ids::kLayoutBlock + 0x03};
inline constexpr ImplementationID kSpreadLayerImpl{host_ids::kLayoutBlock + 0x04};
inline constexpr ImplementationID kGraphicFramePlacementImpl{host_ids::kLayoutBlock + 0x05};
inline constexpr ImplementationID kTextFramePlacementImpl{host_ids::kLayoutBlock + 0x06};
inline constexpr ImplementationID kGroupHitFallbackImpl{host_ids::kLayoutBlock + 0x07};
inline constexpr ImplementationID kHitTestHandlerImpl{host_ids::kLayoutBlock + 0x08};
inline constexpr ImplementationID kTextFrameImpl{host_ids::kLayoutBlock + 0x09};
inline constexpr ImplementationID kTextModelImpl{host_ids::kLayoutBlock + 0x0A};
inline constexpr ImplementationID kLayoutViewImpl{host_ids::kLayoutBlock + 0x0B};
inline constexpr ImplementationID kLayoutControlDataImpl{host_ids::kLayoutBlock + 0x0C};
inline constexpr ImplementationID kLayoutHitTestImpl{host_ids::kLayoutBlock + 0x0D};
inline constexpr ImplementationID kSelectionManagerImpl{host_ids::kLayoutBlock + 0x0E};
inline constexpr ImplementationID kTextSelectionSuiteImpl{host_ids::kLayoutBlock + 0x0F};
inline constexpr ImplementationID kLayoutUtilsImpl{host_ids::kLayoutBlock + 0x10};
inline constexpr ImplementationID kGeometryUtilsImpl{host_ids::kLayoutBlock + 0x11};
inline constexpr ImplementationID kLayoutViewUtilsImpl{host_ids::kLayoutBlock + 0x12};
inline constexpr ImplementationID kPlaceUtilsImpl{host_ids::kLayoutBlock + 0x14};
inline constexpr ImplementationID kPlacedItemPrefsImpl{host_ids::kLayoutBlock + 0x15};
inline constexpr ImplementationID kImportResourceCmdDataImpl{host_ids::kLayoutBlock + 0x16};
inline constexpr ImplementationID kImportAndLoadPlaceGunCmdImpl{host_ids::kLayoutBlock + 0x17};
inline constexpr ImplementationID kCompositeCmdImpl{host_ids::kLayoutBlock + 0x18};
inline constexpr ImplementationID kCommandListImpl{host_ids::kLayoutBlock + 0x19};
inline constexpr ImplementationID kSetSpreadCmdImpl{host_ids::kLayoutBlock + 0x1A};
inline constexpr ImplementationID kLayoutCmdDataImpl{host_ids::kLayoutBlock + 0x1B};
inline constexpr ImplementationID kStringDataImpl{host_ids::kLayoutBlock + 0x1C};
inline constexpr ImplementationID kLayoutViewListImpl{host_ids::kLayoutBlock + 0x1D};
inline constexpr ImplementationID kNewSpreadCmdImpl{host_ids::kLayoutBlock + 0x1E};
inline constexpr ImplementationID kNewFrameCmdImpl{host_ids::kLayoutBlock + 0x1F};
inline constexpr ImplementationID kNewFrameCmdDataImpl{host_ids::kLayoutBlock + 0x20};
inline constexpr ImplementationID kNewLayerCmdImpl{host_ids::kLayoutBlock + 0x21};
inline constexpr ImplementationID kGroupItemsCmdImpl{host_ids::kLayoutBlock + 0x22};
