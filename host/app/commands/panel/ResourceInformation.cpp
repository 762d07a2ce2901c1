/*
 * Hands the call to the host's function; without the vchost qualifier it would call itself.
 */
#include "ResourceInformation.h"

#include "LinksPanel.h"

namespace vchost_app {

void ReadResourceInformation(IDataBase* document) { vchost::ReadResourceInformation(document); }

}  // namespace vchost_app
