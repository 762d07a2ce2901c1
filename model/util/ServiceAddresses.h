// Addresses of the Korvex service that are settings of this product.
#pragma once

// The connector URL in force when the properties file sets none: the web
// address of the Korvex service's home page. The properties key
// "vc.connector_url" replaces it per installation.
inline constexpr const char* kDefaultConnectorURL = "https://www.korvex.com/";

// The service's own domain name followed by "/": URL text that contains it is
// an asset link even without a media path. A build setting
// (VC_KORVEX_DOMAIN_MARKER in model/CMakeLists.txt); the value below serves
// code built outside the plug-in's build, such as fuzz targets.
#ifndef VC_KORVEX_DOMAIN_MARKER
#define VC_KORVEX_DOMAIN_MARKER "korvex.com/"
#endif
inline constexpr const char* kServiceDomainMarker = VC_KORVEX_DOMAIN_MARKER;
