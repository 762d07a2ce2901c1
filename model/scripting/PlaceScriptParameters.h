// The parameters of the place method ('ePHL'), read from its request.
#pragma once

#include <vector>

#include "PMTypes.h"
#include "URI.h"

class IScriptRequestData;

namespace vc_script {

struct PlaceScriptParameters {
  std::vector<URI> uris;          // from 'pURL', in order
  bool16 fullUI = kFalse;         // 'imot'
  bool16 importPreference = kFalse;  // 'crlk'
  bool16 replace = kTrue;         // 'pRS '
};

// Reads 'pURL' (required) and the optional flags with their defaults. Each
// URL of 'pURL' (separated by single blanks) is noted with the Korvex facade;
// an empty 'pURL' has none. A missing 'pURL', a value of the wrong type, or a
// list with an empty item (30477, naming its position; nothing noted) is
// reported and its code answered.
ErrorCode ReadPlaceScriptParameters(IScriptRequestData* request, PlaceScriptParameters& parameters);

}  // namespace vc_script
