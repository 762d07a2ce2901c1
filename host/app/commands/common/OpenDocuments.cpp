#include "OpenDocuments.h"

#include <filesystem>
#include <set>

#include "Commands.h"
#include "ErrorUtils.h"
#include "GoneCachedFiles.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "JSONOutput.h"
#include "PMString.h"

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

bool gSavesDeferred = false;
// The documents whose commands asked for a save while saves waited.
std::set<IDataBase*> gSavesWaiting;

}  // namespace

DeferredSaves::DeferredSaves() {
  gSavesDeferred = true;
  gSavesWaiting.clear();
}
// The documents that wait stay listed for SaveChangedDocuments, which comes
// after the end of the deferral.
DeferredSaves::~DeferredSaves() { gSavesDeferred = false; }

std::vector<std::string> SaveChangedDocuments(vchost::HostSession& session) {
  std::vector<std::string> errors;
  for (IDataBase* document : session.Documents()) {
    // Only what a changing command asked to save: a document the run only
    // read is never written, whatever its objects hold in memory.
    if (gSavesWaiting.count(document) == 0 || !document->IsModified()) continue;
    std::string error;
    if (session.SaveDocument(document, PathOf(document), error) != kSuccess) errors.push_back(error);
  }
  gSavesWaiting.clear();
  return errors;
}

IDataBase* UseDocument(vchost::HostSession& session, const std::string& path, std::string& error,
                       vchost::DocumentAccess access, bool fetchGoneFiles) {
  // The same text names the same file: only other spellings are resolved,
  // and the path of the command only once.
  std::string key;
  for (IDataBase* open : session.Documents()) {
    const std::string openPath = PathOf(open);
    if (openPath.empty()) continue;
    if (openPath != path) {
      if (key.empty()) key = SameFileKey(path);
      if (SameFileKey(openPath) != key) continue;
    }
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

InterfacePtr<ILinkManager> LinkManagerOf(IDataBase* document) {
  return InterfacePtr<ILinkManager>(document, document->GetRootUID(), UseDefaultIID());
}

bool SaveIfChanged(vchost::HostSession& session, IDataBase* document, std::string& error) {
  if (!document->IsModified()) return true;
  if (gSavesDeferred) {
    gSavesWaiting.insert(document);
    return true;
  }
  return session.SaveDocument(document, PathOf(document), error) == kSuccess;
}

CommandDocument::CommandDocument(vchost::HostSession& session, std::string command, const std::string& path,
                                 vchost::DocumentAccess access, bool fetchGoneFiles)
    : session_(session), command_(std::move(command)) {
  std::string error;
  document_ = UseDocument(session_, path, error, access, fetchGoneFiles);
  if (document_ == nullptr) ReportError(command_, error);
}

int CommandDocument::Fail(const std::string& why) const {
  ReportError(command_, why);
  return 1;
}

int CommandDocument::FailWithHostError(const std::string& otherwise) const { return Fail(TakeHostError(otherwise)); }

bool CommandDocument::Save(const std::string& context) const {
  std::string error;
  if (SaveIfChanged(session_, document_, error)) return true;
  ReportError(command_, context + error);
  return false;
}

int CommandDocument::SaveAndPrint(const nlohmann::json& report, bool json,
                                  const std::function<void(const nlohmann::json&)>& plain, int status) const {
  if (!Save()) return 1;
  if (json) {
    PrintJSON(report);
  } else {
    plain(report);
  }
  return status;
}

std::string TakeHostError(const std::string& otherwise) {
  const std::string message = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
  ErrorUtils::PMSetGlobalErrorCode(kSuccess);
  return message.empty() ? otherwise : message;
}

}  // namespace vchost_app
