// One value of a script request: a property's value, a parameter, a reply.
#pragma once

#include <string>

#include "IDFile.h"
#include "IScript.h"
#include "InterfacePtr.h"
#include "PMString.h"
#include "RequestContext.h"
#include "ScriptID.h"
#include "WideString.h"

// A value type. Each getter answers kSuccess and fills its argument when the
// value is of its kind (the numeric getters also take the other numeric kind
// when the number fits), else kScriptConvertError and leaves the argument
// unchanged, so that a provider can report the wrong type. An object value
// holds a counted reference to its script object. Main thread only.
class VCHOST_API ScriptData {
 public:
  enum class Kind { kEmpty, kText, kFile, kInt32, kReal, kBoolean, kEnumeration, kObject };

  Kind GetKind() const { return kind_; }
  // The kind's name: "text", "file", "int32", "real", "boolean", "enumeration", "object", "empty".
  static const char* KindName(Kind kind);

  void SetWideString(const WideString& text);
  void SetPMString(const PMString& text);
  void SetFile(const IDFile& file);
  void SetInt32(int32 value);
  void SetReal(double value);
  void SetBoolean(bool16 value);
  void SetEnumeration(ScriptID enumerator);
  // Holds its own reference to `object`; null makes the value empty.
  void SetObject(IScript* object);

  ErrorCode GetWideString(WideString& text) const;
  ErrorCode GetPMString(PMString& text) const;
  // A file value, or a text value taken as a UTF-8 path; a relative path is
  // taken from the folder of `context` (or the working folder).
  ErrorCode GetFile(IDFile& file, const RequestContext& context) const;
  ErrorCode GetInt32(int32& value) const;
  ErrorCode GetReal(double& value) const;
  ErrorCode GetBoolean(bool16& value) const;
  ErrorCode GetEnumeration(ScriptID& enumerator) const;
  // Not counted: valid while this value holds it.
  ErrorCode GetObject(IScript*& object) const;

 private:
  Kind kind_ = Kind::kEmpty;
  WideString text_;
  IDFile file_;
  int32 integer_ = 0;
  double real_ = 0;
  ScriptID enumerator_;
  InterfacePtr<IScript> object_;
};
