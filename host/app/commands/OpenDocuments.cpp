/*
 * Lets the commands of a session share open documents and controls when changes reach the disk.
 * UseDocument returns an already open document if its path names the same file and opens it
 * otherwise. SaveIfChanged writes at once unless a DeferredSaves object is alive, in which case
 * SaveChangedDocuments has to be called later to write the changes.
 */
#include "OpenDocuments.h"

#include <filesystem>

#include "IDataBase.h"
#include "IDocument.h"
#include "InterfacePtr.h"

namespace vchost_app {
namespace {

// Makes "./a" and "a" compare equal when the file exists; if the path cannot be resolved, the text
// as written is the key.
std::string SameFileKey(const std::string& path) {
  std::error_code failure;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failure);
  return failure ? path : canonical.string();
}

std::string PathOf(IDataBase* document) {
  InterfacePtr<IDocument> root(document, document->GetRootUID(), UseDefaultIID());
  return root ? root->GetFilePath() : std::string();
}

// A plain flag, not a count: with two DeferredSaves alive, the end of either one would switch
// immediate saving back on.
bool gSavesDeferred = false;

}  // namespace

DeferredSaves::DeferredSaves() { gSavesDeferred = true; }
DeferredSaves::~DeferredSaves() { gSavesDeferred = false; }

std::vector<std::string> SaveChangedDocuments(vchost::HostSession& session) {
  std::vector<std::string> errors;
  for (IDataBase* document : session.Documents()) {
    if (!document->IsModified()) continue;
    std::string error;
    // A failed save is noted and the loop goes on, so one unwritable file does not keep the others
    // from being saved.
    if (session.SaveDocument(document, PathOf(document), error) != kSuccess) errors.push_back(error);
  }
  return errors;
}

IDataBase* UseDocument(vchost::HostSession& session, const std::string& path, std::string& error) {
  const std::string key = SameFileKey(path);
  for (IDataBase* open : session.Documents()) {
    const std::string openPath = PathOf(open);
    // A document without a path never matches.
    if (!openPath.empty() && SameFileKey(openPath) == key) return open;
  }
  return session.OpenDocument(path, error);
}

bool SaveIfChanged(vchost::HostSession& session, IDataBase* document, std::string& error) {
  if (!document->IsModified() || gSavesDeferred) return true;
  return session.SaveDocument(document, PathOf(document), error) == kSuccess;
}

}  // namespace vchost_app
