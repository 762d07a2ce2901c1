// The host's Place of one URI: the undoable command behind IImportProvider.
#pragma once

#include <string>

#include "Command.h"
#include "IDFile.h"
#include "IImportProvider.h"
#include "URI.h"

class ILinkResourceHandler;

namespace host {

// Creates (or reuses) the link resource for the URI, takes its content through
// the resource's handler, makes a link and a graphic page item on the first
// page that owns it. One undo step: undo removes the page item, the link and
// a resource no other link uses; redo brings them back. A failure sets the
// global error code with a message and leaves the document as it was.
// Main thread only.
class PlaceItemCmd : public Command {
 public:
  explicit PlaceItemCmd(IPMUnknown* boss) : Command(boss) {}

  void SetPlace(IDataBase* document, const URI& uri);
  // Filled by a successful Do.
  const IImportProvider::Placed& GetPlaced() const { return placed_; }

 protected:
  void SetUpTarget() override { SetTarget(document_); }
  void Do() override;
  PMString* CreateName() override { return new PMString("Place"); }

 private:
  // Fetches the resource's content; true with placed_.localFile and
  // placed_.size filled, or the failure with the global error code set.
  bool TakeContent(UID resource);
  // Reads the start of the content through the handler's stream (or, for a
  // handler without streams, takes the local file as it is); its size in `size`.
  bool ReadContent(ILinkResourceHandler& handler, const UIDRef& resource, const IDFile& localFile, uint64& size);
  void Fail(const std::string& message);
  std::string UriText() const;

  IDataBase* document_ = nullptr;  // not owned; the document outlives the command's processing
  URI uri_;
  IImportProvider::Placed placed_;
};

}  // namespace host
