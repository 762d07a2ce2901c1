/*
 * Turns an error code into a fixed English sentence, with the bare number as the last resort.
 */
#include "scripting/ScriptErrorText.h"

#include "ScriptErrors.h"

namespace host {

// Two link errors are matched by plain number, so a change to those codes must be repeated here by
// hand. The labels must stay distinct, or the switch will not compile. kSuccess has no text of its
// own.
std::string ScriptErrorText(ErrorCode code) {
  switch (code) {
    case kFailure: return "The request failed.";
    case kScriptOutOfRangeError: return "Value out of range.";
    case kScriptMissingParameterError: return "A required parameter is missing.";
    case kScriptConvertError: return "A value has the wrong type.";
    case kScriptPropertyNotSupportedError: return "The object has no such property.";
    case kScriptMethodNotSupportedError: return "The object has no such method.";
    case kScriptReadOnlyError: return "The property is read-only.";
    case kScriptInvalidParameterError: return "Invalid parameter.";
    case kScriptInvalidObjectError: return "The request does not apply to this object.";
    case 259: return "The link could not be updated.";
    case 35842: return "The link's resource is missing.";
    default: break;
  }
  return "Error " + std::to_string(code) + ".";
}

}  // namespace host
