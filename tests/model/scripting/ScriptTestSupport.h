// Script requests the way a script makes them, for the scripting tests.
#pragma once

#include <string>

#include "HostFixture.h"
#include "HostScripting.h"
#include "IDataBase.h"

namespace scripting_test {

inline ScriptID Code(const char (&code)[5]) { return ScriptIDFromCode(code); }

inline ScriptData Int(int32 value) {
  ScriptData data;
  data.SetInt32(value);
  return data;
}

inline ScriptData Text(const std::string& value) {
  ScriptData data;
  data.SetWideString(WideString(value));
  return data;
}

inline ScriptData Flag(bool value) {
  ScriptData data;
  data.SetBoolean(value ? kTrue : kFalse);
  return data;
}

inline ScriptData Enumerator(const char (&code)[5]) {
  ScriptData data;
  data.SetEnumeration(ScriptIDFromCode(code));
  return data;
}

inline std::string TextOf(const ScriptData& data) {
  WideString text;
  return data.GetWideString(text) == kSuccess ? text.GetSystemString() : "<not text>";
}

inline int32 IntOf(const ScriptData& data) {
  int32 value = -999;
  data.GetInt32(value);
  return value;
}

inline ScriptID EnumOf(const ScriptData& data) {
  ScriptID value;
  data.GetEnumeration(value);
  return value;
}

inline vchost::ScriptResult GetApp(const char (&code)[5]) {
  return vchost::Scripting::Get(vchost::Scripting::Application(), ScriptIDFromCode(code));
}

inline vchost::ScriptResult SetApp(const char (&code)[5], const ScriptData& value) {
  return vchost::Scripting::Set(vchost::Scripting::Application(), ScriptIDFromCode(code), value);
}

// A session with the real plug-ins and one new document.
class ScriptDocumentTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    document_ = session().NewDocument().GetDataBase();
    ASSERT_NE(document_, nullptr);
  }
  IDataBase* document_ = nullptr;
};

}  // namespace scripting_test
