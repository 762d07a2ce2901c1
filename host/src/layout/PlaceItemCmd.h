// The host's Place of one URI: the undoable command behind IImportProvider.
#pragma once

#include <string>

#include "Command.h"
#include "IImportProvider.h"
#include "URI.h"

namespace host {

struct ImportedContent;

// Imports the URI (ContentImport) and places it into the text selection of
// the document's layout view, or else onto the first page (see
// IImportProvider::ImportURI). One undo step: undo removes what it made (the
// page item, the link, a resource no other link uses, inserted text); redo
// brings them back. A failure sets the global error code with a message and
// leaves the document as it was. Main thread only.
class PlaceItemCmd : public Command {
 public:
  explicit PlaceItemCmd(IPMUnknown* boss) : Command(boss) {}

  void SetPlace(IDataBase* document, const URI& uri, bool16 replace);
  // Filled by a successful Do.
  const IImportProvider::Placed& GetPlaced() const { return placed_; }

 protected:
  void SetUpTarget() override { SetTarget(document_); }
  void Do() override;
  PMString* CreateName() override { return new PMString("Place"); }

 private:
  void PlaceOnFirstPage(const ImportedContent& content);
  // False when the document's view holds no text selection.
  bool PlaceIntoSelection(const ImportedContent& content);
  void Fail(const std::string& message);

  IDataBase* document_ = nullptr;  // not owned; the document outlives the command's processing
  URI uri_;
  bool16 replace_ = kFalse;
  IImportProvider::Placed placed_;
};

}  // namespace host
