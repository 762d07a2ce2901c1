#include "links/HTTPLinkResourceHandler.h"

#include <sys/stat.h>

#include "CoreFileUtils.h"
#include "CreateObject.h"
#include "ErrorUtils.h"
#include "FileTypeRegistry.h"
#include "IDThreading.h"
#include "IHTTPLinkResourceCache.h"
#include "ILinkResource.h"
#include "ILinkResourceInfo.h"
#include "ILinkUtils.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "StreamUtil.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "cache/CacheFilesInUse.h"
#include "korvex/PanelEventDispatch.h"
#include "korvex/URLPath.h"
#include "links/ProxyFileReadStreamLazy.h"
#include "links/ResourceDownload.h"
#include "links/StampEquivalence.h"
#include "util/TextFunctions.h"

namespace {

// Files have no type or creator codes here; the host's "unknown" value.
constexpr uint32 kUnknownFileCode = 0x3F3F3F3F;

InterfacePtr<ILinkResourceInfo> InfoOf(const UIDRef& resource) {
  return InterfacePtr<ILinkResourceInfo>(resource, UseDefaultIID());
}

// May be null, so callers test it and manage without a cache.
InterfacePtr<IHTTPLinkResourceCache> SessionCache() {
  return InterfacePtr<IHTTPLinkResourceCache>(GetExecutionContextSession(), UseDefaultIID());
}

bool IsHTTPScheme(const URI& uri) {
  WideString scheme = uri.GetComponent(URI::kScheme);
  scheme.ToLower();
  return scheme == WideString("http") || scheme == WideString("https");
}

// True when the URI names a host: an authority whose part after any user
// information and before any port is not empty ("http:///a.png" has none).
bool NamesHost(const URI& uri) {
  const std::string authority = uri.GetComponent(URI::kAuthority).GetSystemString();
  const std::size_t at = authority.rfind('@');
  const std::string host = authority.substr(at == std::string::npos ? 0 : at + 1);
  return !host.empty() && host.front() != ':';
}

// Describes a type by its text alone, with no registry ID. The text is data such as "jpg", so it
// is marked as not translatable.
FileTypeInfo UnregisteredType(const std::string& text) {
  PMString second(text);
  second.SetTranslatable(kFalse);
  return FileTypeInfo(0, 0, PMString(), second, kInvalidFileTypeInfoID);
}

}  // namespace

HTTPLinkResourceHandler::~HTTPLinkResourceHandler() {
  try {
    HoldCacheFile(std::string());
  } catch (...) {
    // Nothing may leave a destructor; the trim at quit takes the file.
  }
}

void HTTPLinkResourceHandler::HoldCacheFile(const std::string& path) {
  if (path == heldCacheFile_) return;
  const std::string released = heldCacheFile_;
  CacheFilesInUse::Hold(path);
  heldCacheFile_ = path;
  if (released.empty()) return;
  CacheFilesInUse::Release(released);
  struct stat facts {};
  if (::stat(released.c_str(), &facts) == 0) TrimAfter(static_cast<uint64>(facts.st_size));
}

void HTTPLinkResourceHandler::TrimAfter(uint64 bytes) {
  InterfacePtr<IHTTPLinkResourceCache> cache = SessionCache();
  if (!cache || !cache->IsInitialized()) return;
  const uint64 limit = cache->GetLimit();
  if (limit == 0 || bytes < limit / 4) return;
  cache->TrimIfOverLimit();
}

bool16 HTTPLinkResourceHandler::Init(const UIDRef& resource, const URI& uri) {
  ensured_.reset();
  HoldCacheFile(std::string());
  tempFiles_.DeleteAll();
  resourceURIText_ = URIToURLText(uri);
  valid_ = uri.IsValid();
  fileTypeID_ = kInvalidFileTypeInfoID;
  shortName_.Clear();
  plainShortName_.Clear();
  longName_.Clear();
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  if (valid_ && info) {
    // The host reads the information when the document opens and when the
    // resource changes; read already from this URI, it keeps what it holds
    // (read again it would give the same, one more parse per resource).
    if (!info->IsReadFrom(uri)) info->ReadFromResource();
    InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
    // Content is fetched for a known state: a resource without a stamp is
    // checked now; off the main thread the host's checking machinery is
    // asking, and the request goes back to it.
    if (object && (object->GetStamp().IsEmpty() || !IDThreading::IsMainThreadDomain())) RequestStateUpdate(resource);
  }
  if (valid_) ComputeExtension(info, resourceURIText_);
  return Valid();
}

// Does nothing when the utility interface is not available.
void HTTPLinkResourceHandler::RequestStateUpdate(const UIDRef& resource) {
  InterfacePtr<ILinkUtils> utils(UtilsBoss::QueryUtils<ILinkUtils>());
  if (utils) utils->UpdateResourceStates(UIDList(resource), kTrue);
}

std::string HTTPLinkResourceHandler::TypingPath(const ILinkResourceInfo* info, const std::string& uriText) {
  if (info != nullptr && info->IsKorvexAsset() && info->GetResolution() == ILinkResourceInfo::kResolutionLow)
    return info->GetNamingURL();
  return uriText;
}

// The extension stored with the resource wins over one taken from a URL. The result names new
// temporary files and decides in IsEPS, so it has to be current before either is used.
void HTTPLinkResourceHandler::ComputeExtension(const ILinkResourceInfo* info, const std::string& uriText) {
  if (info == nullptr) return;
  extension_ = info->GetExtension();
  if (extension_.empty()) extension_ = URLPath::LowerCaseExtensionOfURL(TypingPath(info, uriText));
}

bool16 HTTPLinkResourceHandler::IsResourceURIValid(const UIDRef&, const URI& uri) const {
  // A URI holding a control character or a blank is no URI (URI::IsValid):
  // each client would encode it its own way, so it is never fetched.
  return IsHTTPScheme(uri) && uri.IsValid() && NamesHost(uri) ? kTrue : kFalse;
}

bool16 HTTPLinkResourceHandler::AreResourceIdsEquivalent(const URI& first, const URI& second) const {
  return first == second ? kTrue : kFalse;
}

FileTypeInfo HTTPLinkResourceHandler::GetResourceDataType(const UIDRef& resource, const URI&) {
  if (!valid_) return FileTypeInfo();
  // Only a type found through the registry is remembered, and it then holds until the next Init.
  // Types built from the information's text are worked out again on each call, as `fileTypeID_`
  // stays invalid for them.
  if (fileTypeID_ != kInvalidFileTypeInfoID) return FileTypeRegistry::GetCurrentFileTypeInfo(fileTypeID_);
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  if (info) {
    const std::string extension = info->GetExtension();
    // The order is extension, then file type text, then a registry lookup by path.
    if (!extension.empty()) return UnregisteredType(extension);
    const PMString fileType = info->GetFileType();
    if (!fileType.IsEmpty()) return UnregisteredType(fileType.GetUTF8String());
  }
  const URI path(WideString(TypingPath(info, resourceURIText_)));
  fileTypeID_ = FileTypeRegistry::GetFileTypeInfoIDForFile(path.GetComponent(URI::kPath));
  return FileTypeRegistry::GetCurrentFileTypeInfo(fileTypeID_);
}

WideString HTTPLinkResourceHandler::GetShortResourceName(const UIDRef& resource, const URI& uri, bool16 plain) {
  // Only the plain name is served from memory; the other form is asked for again each time.
  if (plain && !plainShortName_.IsEmpty()) return plainShortName_;
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  if (info) {
    if (plain) {
      plainShortName_ = info->GetDisplayName(true);
    } else {
      shortName_ = info->GetDisplayName(false);
    }
  } else {
    // Without information both forms become the last segment of the URI's path, and later plain
    // requests get that remembered name.
    shortName_ = URLPath::LastSegment(uri.GetComponent(URI::kPath));
    plainShortName_ = shortName_;
  }
  return plain ? plainShortName_ : shortName_;
}

WideString HTTPLinkResourceHandler::GetLongResourceName(const UIDRef& resource, const URI&, bool16) {
  // Once it is not empty, the long name stays the same until Init clears it.
  if (!longName_.IsEmpty()) return longName_;
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  longName_ = info && info->IsKorvexAsset() ? WideString(info->GetLongName()) : WideString(resourceURIText_);
  return longName_;
}

bool16 HTTPLinkResourceHandler::AreStampsEquivalent(const WideString& first, const WideString& second) const {
  return StampsEquivalent(first, second) ? kTrue : kFalse;
}

bool HTTPLinkResourceHandler::Download(const ILinkResourceInfo* info, const IDFile& target) {
  downloadFailure_.clear();
  return DownloadResourceContent(info, resourceURIText_, target, contentURL_, &downloadFailure_);
}

bool HTTPLinkResourceHandler::EnsureFromCache(IHTTPLinkResourceCache& cache, ILinkResource* resource,
                                              const ILinkResourceInfo* info, IDFile& file) {
  // One look at the cache file: its path when it holds the content.
  const IDFile cached = cache.GetCachedFile(resource);
  if (cached.HasPath()) {
    file = cached;
    return true;
  }
  IDFile cacheFile;
  if (!cache.GetCacheFile(resource, cacheFile)) return true;
  if (!Download(info, cacheFile)) {
    cache.DeleteFile(cacheFile);
    return false;
  }
  file = cacheFile;
  // Held before any trim, so the download that was just made stays.
  HoldCacheFile(file.GetPath());
  TrimAfter(file.GetSize());
  return true;
}

// Looks first for a file already holding the resource's current stamp, then overwrites one that is
// not open, and creates a new one only when all are in use.
bool HTTPLinkResourceHandler::EnsureInTemporaryFile(ILinkResource* resource, const ILinkResourceInfo* info,
                                                    IDFile& file) {
  const WideString stamp = resource != nullptr ? resource->GetStamp() : WideString();
  file = tempFiles_.FindByStamp(stamp);
  if (file.HasPath()) return true;
  int index = tempFiles_.FirstNotOpen();
  if (index < 0) index = tempFiles_.Create("." + extension_);
  if (index < 0) return false;
  // Until the download succeeds the file holds no known state: a failed
  // download must not leave it tagged with the state of its earlier content.
  tempFiles_.SetStamp(index, WideString());
  if (!Download(info, tempFiles_.File(index))) return false;
  // Tagged only now, with the stamp read before the download, so that a later call with the same
  // stamp finds this file.
  tempFiles_.SetStamp(index, stamp);
  file = tempFiles_.File(index);
  return true;
}

bool HTTPLinkResourceHandler::EnsureLocal(const UIDRef& resource, IDFile& file) {
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
  const bool asset = info && info->IsKorvexAsset();
  if (asset) ComputeExtension(info, info->GetRenditionURL());
  InterfacePtr<IHTTPLinkResourceCache> cache = SessionCache();
  if (cache && !EnsureFromCache(*cache, object, info, file)) return false;
  // The content handed out is the cache file in use, or none of the cache.
  HoldCacheFile(file.GetPath());
  if (!file.HasPath() && !EnsureInTemporaryFile(object, info, file)) return false;
  if (asset && object) object->SetSize(file.GetSize());
  return true;
}

bool HTTPLinkResourceHandler::IsEPS(const ILinkResourceInfo* info) const {
  std::string lowered = extension_;
  // The cast matters: std::tolower is undefined for negative char values other than EOF. "EPS" and
  // "Eps" both become "eps".
  for (char& letter : lowered) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (lowered == "eps") return true;
  return info != nullptr && info->GetFileType().GetUTF8String() == "image/epsf";
}

bool HTTPLinkResourceHandler::TakeEnsuredFile(const UIDRef& resource, const URI& uri, IDFile& file) {
  const std::unique_ptr<EnsuredFile> taken = std::move(ensured_);
  if (!taken) return false;
  const EnsuredFile& ensured = *taken;
  if (!ensured.file.HasPath() || ensured.resource != resource || !(ensured.uri == uri)) return false;
  // The file stays the one for the resource only while what names it in the
  // cache is unchanged, and while it is still the cache file held here (a
  // file in use is never trimmed).
  if (ensured.file.GetPath() != heldCacheFile_ && !heldCacheFile_.empty()) return false;
  InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
  if (!object || object->GetStamp() != ensured.stamp ||
      object->GetModificationTime().GetTime() != ensured.modificationTime || object->GetSize() != ensured.size) {
    return false;
  }
  file = ensured.file;
  return true;
}

IPMStream* HTTPLinkResourceHandler::CreateResourceReadStream(const UIDRef& resource, const URI& uri) {
  if (!valid_) return nullptr;
  IDFile file;
  if (!TakeEnsuredFile(resource, uri, file) && !EnsureLocal(resource, file)) return nullptr;
  InterfacePtr<IPMStream> lazy(
      StreamUtil::CreateFileStreamReadLazy(file, StreamUtil::kOpenReadOnly, kUnknownFileCode, kUnknownFileCode));
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  if (!lazy || !IsEPS(info)) return lazy.forget();
  InterfacePtr<IPMStream> proxy(CreateObject2<IPMStream>(kProxyFileReadStreamLazyBoss, IID_IPMSTREAM));
  if (!proxy) return nullptr;
  static_cast<ProxyFileReadStreamLazy*>(proxy.get())->SetInnerStream(lazy.forget());
  return proxy.forget();
}

ErrorCode HTTPLinkResourceHandler::CopyToFile(const UIDRef& resource, const URI&, IDFile& target) {
  if (!valid_) return kFailure;
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  InterfacePtr<IHTTPLinkResourceCache> cache = SessionCache();
  if (!cache) return Download(info, target) ? kSuccess : kFailure;
  InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
  if (cache->IsCached(object)) {
    return CoreFileUtils::CopyFileW(cache->GetCachedFile(object), target, kFalse, kFalse) == kSuccess ? kSuccess
                                                                                                       : kFailure;
  }
  IDFile cacheFile;
  if (!cache->GetCacheFile(object, cacheFile)) return Download(info, target) ? kSuccess : kFailure;
  if (!Download(info, cacheFile)) {
    cache->DeleteFile(cacheFile);
    return kFailure;
  }
  const ErrorCode copied = CoreFileUtils::CopyFileW(cacheFile, target, kFalse, kFalse) == kSuccess ? kSuccess : kFailure;
  // A copy is all that was asked for: the cache file is not in use.
  TrimAfter(cacheFile.GetSize());
  return copied;
}

ErrorCode HTTPLinkResourceHandler::EditResource(const UIDRef& resource, const URI&) {
  InterfacePtr<ILinkResourceInfo> info = InfoOf(resource);
  if (!info) return kFailure;
  const std::string assetID = info->GetAssetID();
  // The event gets the address of a local string, which is valid only during this call.
  return DispatchPanelEvent("idEditOriginal", &assetID) == kSuccess ? kSuccess : kFailure;
}

ErrorCode HTTPLinkResourceHandler::StartResourceFetch(const UIDRef&, const URI&, IPMUnknown* callback) {
  // The caller's reference is given up here although no fetch starts; null is accepted.
  if (callback != nullptr) callback->Release();
  return kFailure;
}

ErrorCode HTTPLinkResourceHandler::EnsureLocalFile(const UIDRef& resource, const URI& uri, IDFile& file) {
  downloadFailure_.clear();
  ensured_.reset();
  if (valid_ && EnsureLocal(resource, file)) {
    InterfacePtr<ILinkResource> object(resource, UseDefaultIID());
    if (object && file.HasPath()) {
      ensured_ = std::make_unique<EnsuredFile>(EnsuredFile{
          resource, uri, object->GetStamp(), object->GetModificationTime().GetTime(), object->GetSize(), file});
    }
    return kSuccess;
  }
  if (!valid_) downloadFailure_ = "its address is not a valid http(s) URI";
  PMString why(downloadFailure_.empty() ? std::string("no local file could be made for it") : downloadFailure_);
  why.SetTranslatable(kFalse);
  ErrorUtils::PMSetGlobalErrorCode(kFailure, &why);
  return kFailure;
}

CREATE_PMINTERFACE(HTTPLinkResourceHandler, kHTTPLinkResourceHandlerImpl);
