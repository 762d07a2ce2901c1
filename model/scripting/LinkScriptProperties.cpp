/*
 * Answers two read-only properties of a link from its resource and from the scheme kind the
 * connector facade gives. AccessLinkProperty turns the target into a link, refuses anything but a
 * get, and hands over to one of two getters. Both getters need a kind from 1 to 6 and fail without
 * a reply outside that range, which includes the 0 used when the facade is not available.
 */
#include "scripting/LinkScriptProperties.h"

#include <array>

#include "CPMUnknown.h"
#include "ILink.h"
#include "ILinkResource.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "scripting/VarnelConnectorScriptIDs.h"

namespace vc_script {
namespace {

// These two must match the positions in kSchemeEnums, counted from 1: kind 4 is index 3,
// kHTTPSchemeEnum, and kind 5 is index 4, kHTTPSSchemeEnum.
constexpr uint32 kHTTPKind = 4;
constexpr uint32 kHTTPSKind = 5;

// The enumerators of the scheme kinds 1 to 6.
constexpr std::array<ScriptID, 6> kSchemeEnums{kFileSchemeEnum,  kVCSchemeEnum,    kBuzzwordSchemeEnum,
                                               kHTTPSchemeEnum, kHTTPSSchemeEnum, kOtherSchemeEnum};

uint32 SchemeKindOfLink(const UIDRef& link) {
  InterfacePtr<IVarnelConnectorFacade> facade(UtilsBoss::QueryUtils<IVarnelConnectorFacade>());
  return facade ? facade->GetLinkSchemeKind(link) : 0;
}

ErrorCode GetLongName(IScriptRequestData* request, IScript* target, ILink* link) {
  const UIDRef linkRef = GetUIDRef(link);
  InterfacePtr<ILinkResource> resource(linkRef.GetDataBase(), link->GetResource(), UseDefaultIID());
  const uint32 kind = SchemeKindOfLink(linkRef);
  if (!resource || kind < 1 || kind > kSchemeEnums.size()) return kFailure;
  const WideString name = resource->GetLongName(kFalse);
  ScriptData reply;
  // Names of http and https links are replied unchanged as wide text; for the other kinds the
  // name's system string form is replied.
  if (kind == kHTTPKind || kind == kHTTPSKind) {
    reply.SetWideString(name);
  } else {
    PMString systemName(name.GetSystemString());
    // The name is data, not interface text, so it must not be looked up as a string to translate.
    systemName.SetTranslatable(kFalse);
    reply.SetPMString(systemName);
  }
  request->AppendReturnData(target, kURIPathProperty, reply);
  return kSuccess;
}

ErrorCode GetSchemeType(IScriptRequestData* request, IScript* target, ILink* link) {
  const uint32 kind = SchemeKindOfLink(GetUIDRef(link));
  if (kind < 1 || kind > kSchemeEnums.size()) return kFailure;
  ScriptData reply;
  // Kinds start at 1 and the array at 0, so kind 2 picks index 1, kVCSchemeEnum. The range test
  // above keeps the index valid.
  reply.SetEnumeration(kSchemeEnums[kind - 1]);
  request->AppendReturnData(target, kURITypeProperty, reply);
  return kSuccess;
}

}  // namespace

bool IsLinkProperty(ScriptID property) { return property == kURIPathProperty || property == kURITypeProperty; }

ErrorCode AccessLinkProperty(ScriptID property, IScriptRequestData* request, IScript* target) {
  InterfacePtr<ILink> link(target, UseDefaultIID());
  if (!link || !request->IsPropertyGet()) return kFailure;
  if (property == kURIPathProperty) return GetLongName(request, target, link);
  if (property == kURITypeProperty) return GetSchemeType(request, target, link);
  return kFailure;
}

}  // namespace vc_script
