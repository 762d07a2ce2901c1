// The host's request data for one script request.
#pragma once

#include <utility>
#include <vector>

#include "IScriptRequestData.h"

namespace host {

// Lives on the stack of the request it serves. Main thread only.
class ScriptRequest final : public IScriptRequestData {
 public:
  enum class Kind { kGet, kSet, kMethod };
  ScriptRequest(Kind kind, ScriptID id, RequestContext context) : kind_(kind), id_(id), context_(std::move(context)) {}

  // A set's value (under the property's ID) or a method's parameter.
  void AddData(ScriptID id, const ScriptData& data) { data_.emplace_back(id, data); }
  // The first value the provider replied under the request's ID; empty when none.
  ScriptData Reply() const;

  bool16 IsPropertyGet() const override { return kind_ == Kind::kGet ? kTrue : kFalse; }
  bool16 IsPropertyPut() const override { return kind_ == Kind::kSet ? kTrue : kFalse; }
  ScriptID GetRequestID() const override { return id_; }
  ErrorCode ExtractRequestData(ScriptID id, ScriptData& data) const override;
  void AppendReturnData(IScript* target, ScriptID id, const ScriptData& data) override;
  const RequestContext& GetRequestContext() const override { return context_; }
  void SetErrorString(const PMString& message) override { error_ = message; }
  const PMString& GetErrorString() const override { return error_; }

 private:
  Kind kind_;
  ScriptID id_;
  RequestContext context_;
  std::vector<std::pair<ScriptID, ScriptData>> data_;
  std::vector<std::pair<ScriptID, ScriptData>> replies_;
  PMString error_;
};

}  // namespace host
