/*
 * Ties libcurl's process-wide state to the life of the plug-in. The single static object that
 * GetPlugIn hands out initialises the library before the base class loads, and cleans it up before
 * the base class unloads. If libcurl fails to initialise, the user sees an alert and the base
 * class is never loaded.
 */
#include "VarnelConnectorPlugIn.h"

#include <curl/curl.h>

#include "CAlert.h"
#include "PMString.h"
#include "VarnelConnectorID.h"
#include "transfer/CurlShare.h"

extern const char kPlugInResources[];
extern const std::size_t kPlugInResourcesSize;

namespace {
// Shown untranslated: the string tables may be what failed to come up.
constexpr const char* kInitializationFailedText =
    "Initialization of the VarnelConnector plug-in has failed.  Please contact Varnel Publishing to resolve the issue.";
}  // namespace

VarnelConnectorPlugIn::VarnelConnectorPlugIn()
    : PlugIn(kVarnelConnectorPluginName, kVarnelConnectorPrefix, vchost_local::RegistrationHead(),
             std::string_view(kPlugInResources, kPlugInResourcesSize)) {}

bool16 VarnelConnectorPlugIn::Load() {
  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
    PMString message(kInitializationFailedText);
    message.SetTranslatable(kFalse);
    CAlert::ErrorAlert(message);
    return kFalse;
  }
  return PlugIn::Load();
}

bool16 VarnelConnectorPlugIn::Unload() {
  // Must come before the global cleanup, since libcurl handles may not be used after it.
  CurlShare::EndMainThreadShare();
  curl_global_cleanup();
  return PlugIn::Unload();
}

namespace {
VarnelConnectorPlugIn gPlugIn;
}

VC_PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
