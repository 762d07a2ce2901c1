// Classification of link resources and links by the scheme of their URI:
// 1 "file", 2 "adobevc", 3 "buzzword", 4 "http", 5 "https", 6 any other
// scheme, no scheme, or nothing to look at (the kSchemeKind constants of
// IVarnelConnectorFacade.h). Schemes are compared lower-cased.
#pragma once

#include "PMTypes.h"
#include "UIDRef.h"
#include "URI.h"

// Any thread.
uint32 URISchemeKind(const URI& uri);

// The scheme kind of the resource's URI; 6 when `resource` has no
// ILinkResource (or is not a valid reference). Main thread: it instantiates
// document objects.
uint32 ResourceSchemeKind(const UIDRef& resource);

// The scheme kind of the resource that `link` uses (same database); 6 when
// `link` has no ILink or its resource has no ILinkResource. Main thread.
uint32 LinkSchemeKind(const UIDRef& link);
