// The script IDs of the model plug-in's script providers. Their scripting
// names and the object types they are on are in the plug-in's resources.
#pragma once

#include "ScriptID.h"

namespace vc_script {

// Korvex account values.
inline constexpr ScriptID kSpareTextProperty = ScriptIDFromCode("pKSS");
// This and the four codes below, with kSpareTextProperty above, form the group of account values
// that the provider passes to AccessKorvexText.
inline constexpr ScriptID kAccountURLProperty = ScriptIDFromCode("pKAS");
inline constexpr ScriptID kAccessTokenProperty = ScriptIDFromCode("pKAT");
inline constexpr ScriptID kRefreshTokenProperty = ScriptIDFromCode("pKRT");
inline constexpr ScriptID kClientIDProperty = ScriptIDFromCode("pKCI");
inline constexpr ScriptID kClientSecretProperty = ScriptIDFromCode("pKCS");
// Cache and checking settings.
inline constexpr ScriptID kCacheDirProperty = ScriptIDFromCode("pHCD");
inline constexpr ScriptID kCacheLimitProperty = ScriptIDFromCode("pHCL");
inline constexpr ScriptID kCacheSizeProperty = ScriptIDFromCode("pHCS");
inline constexpr ScriptID kLinkStatusIntervalProperty = ScriptIDFromCode("pLSI");
// Link properties and the scheme kinds 'pUT ' answers.
inline constexpr ScriptID kURIPathProperty = ScriptIDFromCode("pUP ");
// The blank belongs to the code, which like the others has four characters.
inline constexpr ScriptID kURITypeProperty = ScriptIDFromCode("pUT ");
// The scheme enumerators stand in the order of the kinds 1 to 6. The mapping itself is the array
// kSchemeEnums in LinkScriptProperties.cpp, so a new enumerator needs a place there too.
inline constexpr ScriptID kFileSchemeEnum = ScriptIDFromCode("eFil");
inline constexpr ScriptID kVCSchemeEnum = ScriptIDFromCode("eVC ");
inline constexpr ScriptID kBuzzwordSchemeEnum = ScriptIDFromCode("eBwd");
inline constexpr ScriptID kHTTPSchemeEnum = ScriptIDFromCode("eHTP");
inline constexpr ScriptID kHTTPSSchemeEnum = ScriptIDFromCode("eHPS");
// Stands for kind 6, the last one. A kind of 0 or above 6 has no enumerator, and the get fails.
inline constexpr ScriptID kOtherSchemeEnum = ScriptIDFromCode("eOth");
// Methods.
inline constexpr ScriptID kClearCacheMethod = ScriptIDFromCode("eCHC");
// Like kClearCacheMethod it is run without the request and the target, so it reads no parameters
// and replies no value.
inline constexpr ScriptID kTrimCacheMethod = ScriptIDFromCode("eTHC");
inline constexpr ScriptID kRelinkMethod = ScriptIDFromCode("eRDL");
// Also the ID under which UpdateLink appends the updated link to the request.
inline constexpr ScriptID kUpdateMethod = ScriptIDFromCode("eUDL");
// Two blanks fill the code up to four characters. The relink method requires this parameter and
// expects text.
inline constexpr ScriptID kToParameter = ScriptIDFromCode("to  ");
// Placing.
inline constexpr ScriptID kPlaceMethod = ScriptIDFromCode("ePHL");
inline constexpr ScriptID kURLParameter = ScriptIDFromCode("pURL");
inline constexpr ScriptID kImportOptionsParameter = ScriptIDFromCode("imot");
inline constexpr ScriptID kImportPreferenceParameter = ScriptIDFromCode("crlk");
// Counts as true when it is left out, unlike the two flags before it, and is still dropped for
// more than one URL or a loaded place gun.
inline constexpr ScriptID kReplaceParameter = ScriptIDFromCode("pRS ");
// The link resolution preference.
inline constexpr ScriptID kLinkPrefsObjectType = ScriptIDFromCode("cHLP");
// Leads from a parent object to the preference object of type kLinkPrefsObjectType;
// kLinkResolutionProperty is then read and set on that object.
inline constexpr ScriptID kLinkPrefsProperty = ScriptIDFromCode("pHLP");
inline constexpr ScriptID kLinkResolutionProperty = ScriptIDFromCode("pLRz");
// Differs from the property 'pLRz' only in its first letter; the two are separate IDs. The
// property accepts and replies just this enumerator and the next.
inline constexpr ScriptID kLowResolutionEnum = ScriptIDFromCode("eLRz");
inline constexpr ScriptID kHighResolutionEnum = ScriptIDFromCode("eHRz");

}  // namespace vc_script
