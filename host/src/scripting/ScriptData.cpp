/*
 * Holds one script value together with its kind. Each setter first resets the whole object, so
 * nothing of an earlier value, such as a held object, lingers behind a new kind. The getters check
 * the kind, return kScriptConvertError on a mismatch and write to their argument only on success.
 * Few conversions are made: text to file, whole real to integer, and integer to real.
 */
#include "ScriptData.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "ScriptErrors.h"

const char* ScriptData::KindName(Kind kind) {
  switch (kind) {
    case Kind::kText: return "text";
    case Kind::kFile: return "file";
    case Kind::kInt32: return "int32";
    case Kind::kReal: return "real";
    case Kind::kBoolean: return "boolean";
    case Kind::kEnumeration: return "enumeration";
    case Kind::kObject: return "object";
    case Kind::kEmpty: break;
  }
  return "empty";
}

void ScriptData::SetWideString(const WideString& text) {
  *this = ScriptData();
  kind_ = Kind::kText;
  text_ = text;
}

void ScriptData::SetPMString(const PMString& text) { SetWideString(text.GetWideString()); }

void ScriptData::SetFile(const IDFile& file) {
  *this = ScriptData();
  kind_ = Kind::kFile;
  file_ = file;
}

void ScriptData::SetInt32(int32 value) {
  *this = ScriptData();
  kind_ = Kind::kInt32;
  integer_ = value;
}

void ScriptData::SetReal(double value) {
  *this = ScriptData();
  kind_ = Kind::kReal;
  real_ = value;
}

void ScriptData::SetBoolean(bool16 value) {
  *this = ScriptData();
  kind_ = Kind::kBoolean;
  // Booleans share the integer field. Storing kTrue or kFalse reduces other non-zero values to one
  // form.
  integer_ = value ? kTrue : kFalse;
}

void ScriptData::SetEnumeration(ScriptID enumerator) {
  *this = ScriptData();
  kind_ = Kind::kEnumeration;
  enumerator_ = enumerator;
}

void ScriptData::SetObject(IScript* object) {
  *this = ScriptData();
  // A null object leaves the value empty, so a value of kind object does hold one.
  if (object == nullptr) return;
  object->AddRef();
  object_.reset(object);
  kind_ = Kind::kObject;
}

ErrorCode ScriptData::GetWideString(WideString& text) const {
  if (kind_ != Kind::kText) return kScriptConvertError;
  text = text_;
  return kSuccess;
}

ErrorCode ScriptData::GetPMString(PMString& text) const {
  if (kind_ != Kind::kText) return kScriptConvertError;
  text = PMString(text_);
  // Script text is literal, so it is marked as not to be looked up as a string key.
  text.SetTranslatable(kFalse);
  return kSuccess;
}

// Relative text is joined to the request's folder, or to the current directory if that is empty.
// With folder "/scripts", the text "../a.txt" gives "/a.txt". The path is tidied as text only: the
// disk is not consulted, and the file need not exist.
ErrorCode ScriptData::GetFile(IDFile& file, const RequestContext& context) const {
  if (kind_ == Kind::kFile) {
    file = file_;
    return kSuccess;
  }
  if (kind_ != Kind::kText || text_.IsEmpty()) return kScriptConvertError;
  std::filesystem::path path(text_.GetSystemString());
  if (path.is_relative()) {
    std::error_code failure;
    const std::filesystem::path base = context.folder.empty() ? std::filesystem::current_path(failure)
                                                              : std::filesystem::path(context.folder);
    if (failure) return kScriptConvertError;
    path = base / path;
  }
  file = IDFile(path.lexically_normal().string());
  return kSuccess;
}

ErrorCode ScriptData::GetInt32(int32& value) const {
  if (kind_ == Kind::kInt32) {
    value = integer_;
    return kSuccess;
  }
  // 3.0 passes as 3, while 3.5, 2147483648.0 and NaN are refused. The range must be tested before
  // the cast, since casting a real outside int32 is undefined.
  const bool wholeInRange = kind_ == Kind::kReal && std::trunc(real_) == real_ &&
                            real_ >= std::numeric_limits<int32>::min() && real_ <= std::numeric_limits<int32>::max();
  if (!wholeInRange) return kScriptConvertError;
  value = static_cast<int32>(real_);
  return kSuccess;
}

ErrorCode ScriptData::GetReal(double& value) const {
  if (kind_ == Kind::kReal) {
    value = real_;
    return kSuccess;
  }
  if (kind_ != Kind::kInt32) return kScriptConvertError;
  value = integer_;
  return kSuccess;
}

ErrorCode ScriptData::GetBoolean(bool16& value) const {
  if (kind_ != Kind::kBoolean) return kScriptConvertError;
  value = static_cast<bool16>(integer_);
  return kSuccess;
}

ErrorCode ScriptData::GetEnumeration(ScriptID& enumerator) const {
  if (kind_ != Kind::kEnumeration) return kScriptConvertError;
  enumerator = enumerator_;
  return kSuccess;
}

// Adds no reference for the caller: the pointer is borrowed from this value, and a caller that
// keeps it longer must add its own.
ErrorCode ScriptData::GetObject(IScript*& object) const {
  if (kind_ != Kind::kObject) return kScriptConvertError;
  object = object_.get();
  return kSuccess;
}
