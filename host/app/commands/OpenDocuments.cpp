#include "OpenDocuments.h"

#include <filesystem>

#include "GoneCachedFiles.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "InterfacePtr.h"

namespace vchost_app {
namespace {

std::string SameFileKey(const std::string& path) {
  std::error_code failure;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failure);
  return failure ? path : canonical.string();
}

std::string PathOf(IDataBase* document) {
  InterfacePtr<IDocument> root(document, document->GetRootUID(), UseDefaultIID());
  return root ? root->GetFilePath() : std::string();
}

}  // namespace

IDataBase* UseDocument(vchost::HostSession& session, const std::string& path, std::string& error,
                       vchost::DocumentAccess access, bool fetchGoneFiles) {
  const std::string key = SameFileKey(path);
  for (IDataBase* open : session.Documents()) {
    const std::string openPath = PathOf(open);
    if (openPath.empty() || SameFileKey(openPath) != key) continue;
    // Opened by a command of the run that only read it.
    if (access == vchost::DocumentAccess::kChange && !session.LockDocument(open, error)) return nullptr;
    return open;
  }
  IDataBase* opened = session.OpenDocument(path, error, access);
  // As a host drawing the document's links would, it gets again the cached
  // files that went while the document was closed.
  if (opened != nullptr && fetchGoneFiles) FetchGoneCachedFiles(opened);
  return opened;
}

bool SaveIfChanged(vchost::HostSession& session, IDataBase* document, std::string& error) {
  if (!document->IsModified()) return true;
  return session.SaveDocument(document, PathOf(document), error) == kSuccess;
}

}  // namespace vchost_app
