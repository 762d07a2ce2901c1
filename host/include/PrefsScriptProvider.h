// Base of script providers for preference objects.
#pragma once

#include "CScriptProvider.h"

// A preference object is a script object of its own type (for example a
// plug-in's preferences), reached from the application or a document through
// one property. The subclass defines it at construction; this base answers a
// get of that property with a new preference object (a boss of the class
// given, carrying IScript) and rejects a set of it as read-only. Everything
// else goes to CScriptProvider.
class VCHOST_API PrefsScriptProvider : public CScriptProvider {
 public:
  explicit PrefsScriptProvider(IPMUnknown* boss) : CScriptProvider(boss) {}
  ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;

 protected:
  void DefinePreference(ScriptID objectType, ScriptID property, ClassID objectClass);

 private:
  ScriptID objectType_;
  ScriptID property_;
  ClassID objectClass_;
};
