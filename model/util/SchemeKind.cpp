/*
 * Reduces a link, a resource or a URI to a scheme number along one chain: the link names its
 * resource, the resource gives its URI, the URI its scheme. A step that finds nothing ends the
 * chain with kSchemeKindOther, so callers get no separate error.
 */
#include "util/SchemeKind.h"

#include <array>
#include <utility>

#include "ILink.h"
#include "ILinkResource.h"
#include "IVarnelConnectorFacade.h"
#include "InterfacePtr.h"

namespace {

// Names must be lower case, as the scheme is lower-cased before the comparison: "HTTPS" matches
// "https" and gives 5.
constexpr std::array<std::pair<const char16_t*, uint32>, 5> kKnownSchemes{{
    {u"file", kSchemeKindFile},
    {u"adobevc", kSchemeKindAdobeVC},
    {u"buzzword", kSchemeKindBuzzword},
    {u"http", kSchemeKindHTTP},
    {u"https", kSchemeKindHTTPS},
}};

}  // namespace

uint32 URISchemeKind(const URI& uri) {
  if (!uri.HasComponent(URI::kScheme)) return kSchemeKindOther;
  WideString scheme = uri.GetComponent(URI::kScheme);
  scheme.ToLower();
  for (const auto& [name, kind] : kKnownSchemes) {
    if (scheme.u16() == name) return kind;
  }
  return kSchemeKindOther;
}

uint32 ResourceSchemeKind(const UIDRef& resource) {
  if (!resource.IsValid()) return kSchemeKindOther;
  InterfacePtr<ILinkResource> linkResource(resource, UseDefaultIID());
  if (!linkResource) return kSchemeKindOther;
  return URISchemeKind(linkResource->GetURI());
}

uint32 LinkSchemeKind(const UIDRef& link) {
  if (!link.IsValid()) return kSchemeKindOther;
  InterfacePtr<ILink> linkObject(link, UseDefaultIID());
  if (!linkObject) return kSchemeKindOther;
  return ResourceSchemeKind(UIDRef(link.GetDataBase(), linkObject->GetResource()));
}
