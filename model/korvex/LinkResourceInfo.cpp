#include "korvex/LinkResourceInfo.h"

#include <array>
#include <string_view>

#include "IHTTPLinkPrefs.h"
#include "IKorvexFacade.h"
#include "ILinkResource.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "StringUtils.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "VarnelConnectorID.h"
#include "config/SessionPreferences.h"
#include "korvex/KorvexURLs.h"
#include "util/SchemeKind.h"
#include "korvex/StampReader.h"
#include "korvex/URLPath.h"
#include "util/LinkKind.h"
#include "util/TextFunctions.h"

CREATE_PMINTERFACE(LinkResourceInfo, kLinkResourceInfoImpl);

namespace {

// File types the service reports for documents rather than pictures,
// compared exactly.
constexpr std::array<std::string_view, 13> kDocumentTypes{"docx", "doc", "xlsx", "xls", "csv", "txt", "rtf",
                                                          "html", "htm",  "xml", "indd", "idms", "idml"};

bool IsDocumentType(const std::string& fileType) {
  for (std::string_view documentType : kDocumentTypes) {
    if (fileType == documentType) return true;
  }
  return false;
}

// Gives an empty string without the facade, which leaves the workflow state URL without a host.
std::string AccountURL() {
  std::string accountURL;
  InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
  if (facade) facade->GetAccountURL(accountURL);
  return accountURL;
}

// Marks the text as untranslatable, so that a file type such as "html" is shown as it is and not
// looked up as a string key.
PMString DataString(const std::string& utf8) {
  PMString text(utf8);
  text.SetTranslatable(kFalse);
  return text;
}

}  // namespace

LinkResourceInfo::LinkResourceInfo(IPMUnknown* boss) : CPMUnknown<ILinkResourceInfo>(boss) {
  fileType_.SetTranslatable(kFalse);
}

// Leaves resolution_ and fileType_ alone, so both outlive a new reading. Access counts as granted
// until something else is recorded.
void LinkResourceInfo::Reset() {
  isHTTP_ = isKorvexAsset_ = isNotDocumentType_ = isWorkflowFile_ = isHTTPS_ = false;
  authenticated_ = authorized_ = true;
  for (std::string* text : {&url_, &highURL_, &lowURL_, &stateURL_, &userURL_, &longName_, &assetID_, &jobID_,
                            &version_, &extension_}) {
    text->clear();
  }
  name_.Clear();
  lastCheckTime_ = 0;
}

// On false the cleared fields hold their defaults, not values of an earlier reading or half of
// this one.
bool LinkResourceInfo::ReadFromResource() {
  try {
    Reset();
    InterfacePtr<ILinkResource> resource(this, UseDefaultIID());
    if (!resource) return false;
    return ReadFrom(*resource);
  } catch (...) {
    // Out of memory while copying texts: report the resource as unreadable.
    Reset();
    return false;
  }
}

bool LinkResourceInfo::IsReadFrom(const URI& uri) const { return isHTTP_ && url_ == URIToURLText(uri); }

bool LinkResourceInfo::ReadFrom(const ILinkResource& resource) {
  const URI uri = resource.GetURI();
  const uint32 schemeKind = URISchemeKind(uri);
  if (schemeKind != kSchemeKindHTTP && schemeKind != kSchemeKindHTTPS) return false;

  isHTTP_ = true;
  isHTTPS_ = schemeKind == kSchemeKindHTTPS;
  url_ = URIToURLText(uri);
  longName_ = url_;
  isKorvexAsset_ = IsAssetLinkText(url_);
  isWorkflowFile_ = IsWorkflowLinkText(url_);

  const WideString stamp = resource.GetStamp();
  // The workflow test comes first, so a URL that passes both tests is read as a workflow link.
  if (isWorkflowFile_) {
    ReadWorkflowLink(stamp);
  } else if (isKorvexAsset_) {
    ReadAssetLink(stamp);
  }
  ReadPathName(uri);
  return true;
}

void LinkResourceInfo::ReadWorkflowLink(const WideString& stamp) {
  KorvexURLs::WorkflowAddress address = KorvexURLs::SplitWorkflowURL(url_);
  assetID_ = std::move(address.assetID);
  jobID_ = std::move(address.jobID);
  stateURL_ = KorvexURLs::WorkflowStateURL(AccountURL(), jobID_);
  // Workflow files have no low rendition here. Their highURL_ comes from the metadata and stays
  // empty when the stamp has none.
  resolution_ = kResolutionHigh;
  if (StampReader::HasMetadata(stamp)) ApplyWorkflowMetadata(stamp);
}

void LinkResourceInfo::ReadAssetLink(const WideString& stamp) {
  KorvexURLs::AssetAddress address = KorvexURLs::SplitAssetURL(url_);
  assetID_ = std::move(address.assetID);
  // The state and download URLs use the "/api/v4/media/" form even when the link itself has
  // "/v4/media/".
  stateURL_ = KorvexURLs::AssetStateURL(address.base, assetID_);
  highURL_ = KorvexURLs::AssetDownloadURL(address.base, assetID_);
  userURL_ = KorvexURLs::AssetPageURL(address.base, assetID_);
  if (StampReader::HasMetadata(stamp)) ApplyAssetMetadata(stamp);
  // Only an undecided resolution is filled in, so a choice made earlier is kept when the resource
  // is read again.
  if (resolution_ == kResolutionUndecided) resolution_ = InitialResolution(stamp);
}

// The URI's own file name wins over names and extensions from the metadata.
void LinkResourceInfo::ReadPathName(const URI& uri) {
  const WideString fileName = URLPath::LastSegment(uri.GetComponent(URI::kPath));
  WideString extension = URLPath::Extension(fileName);
  // A path without an extension leaves the one from the metadata in place.
  if (!extension.empty()) {
    extension.ToLower();
    StringUtils::ConvertWideStringToUTF8(extension, extension_);
  }
  name_ = fileName;
}

// The stamp decides first, then the user's link preference. Without preferences the result is
// high, and any preference other than high counts as low.
int32 LinkResourceInfo::InitialResolution(const WideString& stamp) {
  int32 fromStamp = StampReader::ResolutionOfStamp(stamp);
  if (fromStamp != kResolutionUndecided) return fromStamp;
  InterfacePtr<IHTTPLinkPrefs> prefs = QuerySessionWorkspaceInterface<IHTTPLinkPrefs>();
  if (!prefs) return kResolutionHigh;
  return prefs->GetLinkResolution() == IHTTPLinkPrefs::kHighResolution ? kResolutionHigh : kResolutionLow;
}

// An asset whose resolution is still undecided gets the high URL; only an explicit low selects the
// rendition.
std::string LinkResourceInfo::GetRenditionURL() const {
  return isKorvexAsset_ && resolution_ == kResolutionLow ? lowURL_ : highURL_;
}

// An asset without a file name in its path is shown by its identifier. Unless `plain` is set, the
// extension follows the current resolution, so the name can change when the asset is switched.
WideString LinkResourceInfo::GetDisplayName(bool plain) const {
  if (!isKorvexAsset_) return name_;
  WideString baseName = name_.empty() ? WideString(assetID_) : name_;
  if (plain) return baseName;
  return URLPath::WithExtension(baseName, WideString(GetExtension()));
}

// Here an undecided asset is treated like a low one, unlike in GetRenditionURL.
std::string LinkResourceInfo::GetExtension() const {
  if (isKorvexAsset_ && resolution_ != kResolutionHigh) return URLPath::LowerCaseExtensionOfURL(lowURL_);
  return extension_;
}

// isNotDocumentType_ is false after Reset too, so a low resource answers from its low URL until
// ResolveFileType finds a type outside the document list.
PMString LinkResourceInfo::GetFileType() const {
  if (!isNotDocumentType_ && resolution_ == kResolutionLow) {
    return DataString(URLPath::LowerCaseExtensionOfURL(lowURL_));
  }
  return fileType_;
}

// The time only moves forward: after 200, a call with 150 changes nothing. Reset takes it back to
// 0.
void LinkResourceInfo::SetLastCheckTime(uint64 time) {
  if (time > lastCheckTime_) lastCheckTime_ = time;
}

// Returns true for a document type: "docx" gives true, "jpg" false. An empty type, as when the
// facade is absent, is not in the list and gives false. The old type is dropped before the
// request, so it cannot pass for the new URL's answer.
bool LinkResourceInfo::ResolveFileType(const std::string& url) {
  try {
    highURL_ = url;
    fileType_ = DataString("");
    InterfacePtr<IKorvexFacade> facade(UtilsBoss::QueryUtils<IKorvexFacade>());
    if (facade) fileType_ = DataString(facade->QueryFileType(highURL_).GetUTF8String());
    isNotDocumentType_ = !IsDocumentType(fileType_.GetUTF8String());
    return !isNotDocumentType_;
  } catch (...) {
    isNotDocumentType_ = true;
    return false;
  }
}

void LinkResourceInfo::SetUserURL(const std::string& url) {
  longName_ = url;
  userURL_ = url;
}

// Catching here and not in ReadFromResource matters: there a failure would reset everything, while
// here the identifiers and URLs already derived from the link survive.
void LinkResourceInfo::ApplyAssetMetadata(const WideString& stamp) {
  try {
    StampReader::AssetMetadata metadata = StampReader::ReadAssetMetadata(stamp);
    if (metadata.lowURL) SetLowURL(*metadata.lowURL);
    if (extension_.empty() && metadata.extension) extension_ = *metadata.extension;
  } catch (...) {
    // Out of memory: the fields keep what they had.
  }
}

// Absent metadata entries leave their fields untouched. If a later copy fails, the entries applied
// before it stay.
void LinkResourceInfo::ApplyWorkflowMetadata(const WideString& stamp) {
  try {
    StampReader::WorkflowMetadata metadata = StampReader::ReadWorkflowMetadata(stamp);
    if (metadata.version) version_ = *metadata.version;
    if (metadata.name) SetName(*metadata.name);
    if (metadata.highURL) highURL_ = *metadata.highURL;
  } catch (...) {
    // Out of memory: the fields keep what they had.
  }
}
