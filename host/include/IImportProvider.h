// The host's Place of a URI: the import of a link resource's content into a
// document and the placing of the imported item.
#pragma once

#include <string>

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "URI.h"

class IDataBase;

// Reached through ISelectionUtils::QueryImportProvider. Main thread
// only; the import runs synchronously and may download (through the link
// resource's handler) before it returns.
class VCHOST_API IImportProvider : public IPMUnknown {
 public:
  static constexpr PMIID kDefaultIID = IID_IIMPORTPROVIDER;

  // The user-interface levels of an import.
  enum UILevel : int32 {
    kMinimalUI = 1,  // no import-options dialog
    kFullUI = 2,     // with the import-options dialog; the headless host has none to show
  };

  // True when `database` is an open document that can take an import now.
  virtual bool16 CanImportNow(IDataBase* database) const = 0;

  // Imports `uri` into the document `database` and places it, as one
  // undoable step of the document's history: the link resource for the URI
  // is created (or the document's existing one reused), its content is taken
  // through the resource's handler (a read stream, or a local file the
  // handler makes available), and a link is made. Where it goes:
  // - when the document's layout view holds a text selection
  //   (ISelectionManager), into that text: plain text is inserted as text (the
  //   story becomes the link's object), anything else as a graphic frame
  //   anchored in the text; with `replace` the selected text goes first; the
  //   selection becomes a caret after what was inserted;
  // - otherwise onto the document's first page, on the active layer, as a
  //   graphic frame (a text frame for plain text) that owns the link.
  //
  // `uiLevel` is one of UILevel; `placementFlag1` and `placementFlag2` are
  // the session's first two placement flags (IPlacePrefs) and `options` its
  // further options, 0 for none; the headless host has no dialogs and one
  // way to place, so these are accepted as they are.
  //
  // Answers false, with nothing changed and no global error set, when the
  // import cannot start at all: `database` is no open document, or no link
  // resource factory accepts the URI. Otherwise answers true and leaves the
  // outcome in the global error code: kSuccess placed, kCancel the user
  // cancelled, any other code the import failed (with its message set) and
  // the document is as it was before.
  virtual bool16 ImportURI(const URI& uri, IDataBase* database, bool16 replace, int32 uiLevel,
                           int16 placementFlag1, int16 placementFlag2, int32 options) = 0;

  // What one import placed, for a caller that reports it.
  struct Placed {
    UID resource = kInvalidUID;  // the link resource (new or reused)
    UID link = kInvalidUID;      // the new link
    UID pageItem = kInvalidUID;  // the new page item (graphic frame, text frame or anchored graphic); none for text
    UID story = kInvalidUID;     // the story placed into, for a place into a text selection
    int32 textPosition = -1;     // where in that story the content went
    int32 textLength = 0;        // plain text: how many characters went in
    bool replacedText = false;   // the selected text was replaced by what went in
    std::string localFile;       // the file that held the content (UTF-8 path); empty when none was named
    uint64 size = 0;             // the content's size in bytes
  };

  // ImportURI, also telling the caller what it placed; `placed` is filled
  // only when the import placed an item (true and kSuccess).
  virtual bool16 ImportURIAndReport(const URI& uri, IDataBase* database, bool16 replace, int32 uiLevel,
                                    int16 placementFlag1, int16 placementFlag2, int32 options,
                                    Placed& placed) = 0;
};
