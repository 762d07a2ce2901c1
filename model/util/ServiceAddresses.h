// Addresses of the Korvex service that are settings of this product.
#pragma once

// The connector URL in force when the properties file sets none: the web
// address of the Korvex service's home page. The properties key
// "vc.connector_url" replaces it per installation.
inline constexpr const char* kDefaultConnectorURL = "https://www.korvex.com/";

// The service's own domain name followed by "/": URL text that contains it is
// an asset link even without a media path.
inline constexpr const char* kServiceDomainMarker = "korvex.com/";
