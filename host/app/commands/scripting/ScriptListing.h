// vchost script --list: every script ID with its scripting name, kind and
// the object types it is on.
#pragma once

namespace vchost_app {

int PrintScriptListing(bool json);

}  // namespace vchost_app
