/*
 * Moves the process into a temporary home by changing environment variables, which child processes
 * started later inherit.
 */
#include "SandboxedHome.h"

namespace vctest {

SandboxedHome::SandboxedHome() : folder_("vchome") {
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "BROWSER"}) environment_.Unset(name);
  environment_.ClearProxyVariables();
  environment_.Set("HOME", path().string());
}

}  // namespace vctest
