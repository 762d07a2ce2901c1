// Identifiers of the host's drag and drop: the drag-drop controller, data
// exchange handlers, drop targets and their flavor helpers, and the folder
// setting of the handler for dropped files. Numbers plug-ins know keep their
// values (the controller 0x7501, the folder setting 0xE03); the host's own
// numbers of this facility start at offset 0x500 of its block.
#pragma once

#include "HostIDs.h"

// Interfaces.
inline constexpr PMIID IID_IDRAGDROPCONTROLLER{0x7501};
inline constexpr PMIID IID_ISYSFILEDROPFOLDER{0xE03};
inline constexpr PMIID IID_IDATAEXCHANGEHANDLER{host_ids::kHostBlock + 0x500};
inline constexpr PMIID IID_IDRAGDROPTARGET{host_ids::kHostBlock + 0x501};
inline constexpr PMIID IID_IDRAGDROPTARGETFLAVORHELPER{host_ids::kHostBlock + 0x502};

// Bosses.
// The host's data exchange handler for dropped files (kPMSysFileFlavor).
inline constexpr ClassID kSysFileDEHandlerBoss{host_ids::kHostBlock + 0x500};

// Implementations the host registers.
inline constexpr ImplementationID kDragDropControllerImpl{host_ids::kHostBlock + 0x500};
inline constexpr ImplementationID kSysFileDEHandlerImpl{host_ids::kHostBlock + 0x501};
inline constexpr ImplementationID kSysFileDropFolderImpl{host_ids::kHostBlock + 0x502};
inline constexpr ImplementationID kLayoutDropTargetImpl{host_ids::kHostBlock + 0x503};

// Services.
// Bosses that carry an IDataExchangeHandler; the controller finds a handler
// by the internal flavor it answers.
inline constexpr ServiceID kDataExchangeHandlerService{host_ids::kHostBlock + 0x500};
// Bosses that carry an IDragDropTargetFlavorHelper for layout views: the
// layout view's drop target asks each of them about a drag.
inline constexpr ServiceID kLayoutDragDropTargetFlavorHelperService{host_ids::kHostBlock + 0x501};
