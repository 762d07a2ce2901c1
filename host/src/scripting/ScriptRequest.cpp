/*
 * Finds a request's input by ID, where the first match wins and a missing ID leaves `data`
 * untouched, and picks the answer from the collected replies.
 */
#include "scripting/ScriptRequest.h"

namespace host {

ErrorCode ScriptRequest::ExtractRequestData(ScriptID id, ScriptData& data) const {
  for (const auto& [key, value] : data_) {
    if (key != id) continue;
    data = value;
    return kSuccess;
  }
  return kFailure;
}

void ScriptRequest::AppendReturnData(IScript*, ScriptID id, const ScriptData& data) { replies_.emplace_back(id, data); }

ScriptData ScriptRequest::Reply() const {
  for (const auto& [key, value] : replies_) {
    if (key == id_) return value;
  }
  return {};
}

}  // namespace host
