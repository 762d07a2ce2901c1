#include "scripting/LinkScriptMethods.h"

#include <string>

#include "CPMUnknown.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "ILinkUtils.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
#include "ScriptInfo.h"
#include "StringUtils.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "scripting/ScriptReports.h"
#include "scripting/VarnelConnectorScriptIDs.h"

namespace vc_script {
namespace {

// The link's resource is gone (or was never there), so there is nothing to update from.
constexpr ErrorCode kLinkResourceMissingError = 35842;
// What a script sees when the link's content could not be brought up to date.
constexpr ErrorCode kLinkUpdateFailedError = 259;
// The link's content is embedded in the document: there is nothing to
// relink or update from.
constexpr ErrorCode kLinkEmbeddedError = 35867;

bool IsEmbedded(const ILink& link) { return link.GetStoredState() == ILink::kContentEmbedded; }
ScriptInfo::ScriptVersion VersionOf(const IScriptRequestData* request) { return request->GetRequestContext().version; }

InterfacePtr<ILinkUtils> LinkUtilities() { return InterfacePtr<ILinkUtils>(UtilsBoss::QueryUtils<ILinkUtils>()); }

}  // namespace

ErrorCode RelinkToURI(IScriptRequestData* request, IScript* target) {
  InterfacePtr<ILink> link(target, UseDefaultIID());
  if (!link) return ReportError(request, kScriptInvalidObjectError);
  // Scripts written for CS3 or older knew no embedded links: for them the
  // request quietly does nothing.
  if (IsEmbedded(*link)) {
    return VersionOf(request) <= ScriptInfo::kCS3ScriptVersion ? kSuccess : ReportError(request, kLinkEmbeddedError);
  }
  const UIDRef linkRef = GetUIDRef(link);
  InterfacePtr<ILinkUtils> utilities = LinkUtilities();
  if (!utilities || !utilities->CanRelinkLink(linkRef)) return ReportError(request, kScriptInvalidObjectError);
  ScriptData data;
  if (const ErrorCode missing = ReadRequestValue(request, kToParameter, data)) return missing;
  WideString text;
  if (data.GetWideString(text) != kSuccess) return ReportWrongType(request, kToParameter, ScriptData::Kind::kText);
  std::string utf8;
  StringUtils::ConvertWideStringToUTF8(text, utf8);
  URI uri;
  // Text holding a control character or a blank is no URI: refused here,
  // before the link or any server sees it. The utilities also refuse a URI
  // that no link-resource provider serves, and then change nothing.
  if (!uri.SetURI(utf8)) return ReportError(request, kScriptInvalidParameterError);
  const ErrorCode result = utilities->RelinkLink(linkRef, uri, kTrue);
  if (result == kFailure) return ReportError(request, kScriptInvalidParameterError);
  return result;
}

ErrorCode UpdateLink(IScriptRequestData* request, IScript* target) {
  InterfacePtr<ILink> link(target, UseDefaultIID());
  if (!link) return ReportError(request, kScriptInvalidObjectError);
  if (IsEmbedded(*link) && VersionOf(request) >= ScriptInfo::kCS4ScriptVersion) return ReportError(request, kLinkEmbeddedError);
  const UIDRef linkRef = GetUIDRef(link);
  InterfacePtr<ILinkResource> resource(linkRef.GetDataBase(), link->GetResource(), UseDefaultIID());
  if (!resource || resource->GetState() == ILinkResource::kMissing) return ReportError(request, kLinkResourceMissingError);
  InterfacePtr<ILinkUtils> utilities = LinkUtilities();
  if (!utilities) return kFailure;
  UIDRef updated;
  const ErrorCode result = utilities->UpdateLink(linkRef, kTrue, updated);
  if (result == ILinkUtils::kLinkNotUpdatedError) return ReportError(request, kLinkUpdateFailedError);
  if (result == ILinkUtils::kLinkResourceMissingError) return ReportError(request, kLinkResourceMissingError);
  if (result != kSuccess) return result;
  InterfacePtr<IScript> updatedLink(updated, UseDefaultIID());
  if (!updatedLink) return ReportError(request, kLinkResourceMissingError);
  ScriptData reply;
  reply.SetObject(updatedLink);
  request->AppendReturnData(target, kUpdateMethod, reply);
  return kSuccess;
}

}  // namespace vc_script
