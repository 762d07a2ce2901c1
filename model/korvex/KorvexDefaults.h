// The shipped OAuth2 client credentials and API-management subscription key
// of the Korvex service client. They are build settings (CMake cache
// variables VC_KORVEX_CLIENT_ID, VC_KORVEX_CLIENT_SECRET and
// VC_KORVEX_SUBSCRIPTION_KEY, passed as compile definitions), so a build for
// another Korvex tenant changes them without touching the code; see
// docs/korvex-client.md.
#pragma once

#if !defined(VC_KORVEX_CLIENT_ID) || !defined(VC_KORVEX_CLIENT_SECRET) || !defined(VC_KORVEX_SUBSCRIPTION_KEY)
#error "VC_KORVEX_CLIENT_ID, VC_KORVEX_CLIENT_SECRET and VC_KORVEX_SUBSCRIPTION_KEY come from the build (target vckorvexdefaults)"
#endif

// The client id and secret the token store starts with; the Korvex panel may
// replace them.
inline constexpr const char* kDefaultKorvexClientID = VC_KORVEX_CLIENT_ID;
inline constexpr const char* kDefaultKorvexClientSecret = VC_KORVEX_CLIENT_SECRET;
// Sent as "Ocp-Apim-Subscription-Key" with the file-type query.
inline constexpr const char* kKorvexSubscriptionKey = VC_KORVEX_SUBSCRIPTION_KEY;
