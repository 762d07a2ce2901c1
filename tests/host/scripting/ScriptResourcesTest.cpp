// The scripting part of plug-in resources: what the parser accepts, what
// the catalog refuses before a plug-in is committed, and values written as
// text for vchost.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HostScripting.h"
#include "scripting/ScriptCatalog.h"
#include "scripting/ScriptResources.h"

namespace {

struct ParseCase {
  const char* name;
  const char* scripting;
  const char* error;  // empty: accepted
};

class ScriptResourcesParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptResourcesParseTest, AcceptsOrNamesTheFault) {
  host::ScriptResourceSet resources;
  std::string error;
  const bool parsed = host::ParseScriptResources(nlohmann::json::parse(GetParam().scripting), resources, error);
  EXPECT_EQ(parsed, std::string(GetParam().error).empty()) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptResourcesParseTest,
    ::testing::Values(
        ParseCase{"Provider", R"({"providers":[{"boss":"0x164D03","on":["application"],
            "properties":[{"id":"pKAS","name":"accountURL","type":"text"}],
            "methods":[{"id":"eRDL","name":"relink","parameters":[{"id":"to  ","name":"to","type":"text","required":true}]}]}]})",
                  ""},
        ParseCase{"CodeTooShort", R"({"providers":[{"boss":"0x164D03","properties":[{"id":"pKA","name":"x","type":"text"}]}]})",
                  "four-character code"},
        ParseCase{"PropertyWithoutType", R"({"providers":[{"boss":"0x164D03","properties":[{"id":"pKAS","name":"x"}]}]})",
                  "needs a \"type\""},
        ParseCase{"UnknownType", R"({"providers":[{"boss":"0x164D03","properties":[{"id":"pKAS","name":"x","type":"colour"}]}]})",
                  "unknown script data type"},
        ParseCase{"NoName", R"({"enumerators":[{"id":"eHTP"}]})", "needs a \"name\""},
        ParseCase{"BadBoss", R"({"providers":[{"boss":"0xZZ"}]})", "not a class ID"},
        ParseCase{"ObjectWithoutClass", R"({"objects":[{"id":"cHLP","name":"prefs"}]})", "class"},
        ParseCase{"RequiredNotABoolean", R"({"providers":[{"boss":"0x164D03","methods":[{"id":"eRDL","name":"r",
            "parameters":[{"id":"to  ","name":"to","type":"text","required":"yes"}]}]}]})",
                  "\"required\" must be"},
        ParseCase{"UnknownAccess", R"({"providers":[{"boss":"0x164D03","properties":[{"id":"pKAS","name":"x","type":"text","access":"write"}]}]})",
                  "\"access\" must be"},
        ParseCase{"NotAnObject", R"([])", "must be an object"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

struct CheckCase {
  const char* name;
  const char* scripting;
  const char* refusal;  // empty: may be added
};

class ScriptCatalogCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ScriptCatalogCheckTest, RefusesWhatCannotBeDispatched) {
  host::ScriptResourceSet resources;
  std::string error;
  ASSERT_TRUE(host::ParseScriptResources(nlohmann::json::parse(GetParam().scripting), resources, error)) << error;
  const std::string refusal = host::ScriptCatalog::Instance().Check(resources);
  EXPECT_EQ(refusal.empty(), std::string(GetParam().refusal).empty()) << refusal;
  EXPECT_NE(refusal.find(GetParam().refusal), std::string::npos) << refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptCatalogCheckTest,
    ::testing::Values(
        CheckCase{"OwnObjectType", R"({"objects":[{"id":"cHLP","name":"prefs","class":"0x770A"}],
            "providers":[{"boss":"0x164D27","on":["prefs","document"],"properties":[{"id":"pLRz","name":"r","type":"enumeration"}]}]})",
                  ""},
        CheckCase{"UnknownObjectType", R"({"providers":[{"boss":"0x164D03","on":["spread"],"methods":[{"id":"eCHC","name":"c"}]}]})",
                  "\"spread\" is unknown"},
        CheckCase{"OnNothing", R"({"providers":[{"boss":"0x164D03","methods":[{"id":"eCHC","name":"c"}]}]})", "on no object type"},
        CheckCase{"AnsweredTwice", R"({"providers":[{"boss":"0x164D03","on":["link"],"methods":[{"id":"eCHC","name":"c"}]},
                                                    {"boss":"0x164D04","on":["link"],"methods":[{"id":"eCHC","name":"d"}]}]})",
                  "answered twice"},
        CheckCase{"PropertyAndMethodMayShareAnID", R"({"providers":[{"boss":"0x164D03","on":["link"],
            "methods":[{"id":"eCHC","name":"c"}],"properties":[{"id":"eCHC","name":"p","type":"text"}]}]})",
                  ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

struct ValueCase {
  const char* type;
  const char* text;
  ScriptData::Kind kind;  // kEmpty: rejected
};

class ScriptValueTextTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ScriptValueTextTest, ParsesWhatTheTypeTakes) {
  ScriptData value;
  std::string error;
  const bool parsed = vchost::Scripting::ParseValue(GetParam().type, GetParam().text, value, error);
  EXPECT_EQ(parsed, GetParam().kind != ScriptData::Kind::kEmpty) << GetParam().type << " " << GetParam().text;
  if (parsed) {
    EXPECT_EQ(value.GetKind(), GetParam().kind);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptValueTextTest,
    ::testing::Values(ValueCase{"int32", "-1", ScriptData::Kind::kInt32}, ValueCase{"int32", "2147483647", ScriptData::Kind::kInt32},
                      ValueCase{"int32", "2147483648", ScriptData::Kind::kEmpty}, ValueCase{"int32", "", ScriptData::Kind::kEmpty},
                      ValueCase{"int32", "3 ", ScriptData::Kind::kEmpty}, ValueCase{"int32", "1.5", ScriptData::Kind::kEmpty},
                      ValueCase{"real", "5368709120", ScriptData::Kind::kReal}, ValueCase{"real", "7", ScriptData::Kind::kInt32},
                      ValueCase{"boolean", "true", ScriptData::Kind::kBoolean}, ValueCase{"boolean", "yes", ScriptData::Kind::kEmpty},
                      ValueCase{"text", "", ScriptData::Kind::kText}, ValueCase{"file", "", ScriptData::Kind::kEmpty},
                      ValueCase{"file", "cache", ScriptData::Kind::kText}, ValueCase{"object", "x", ScriptData::Kind::kEmpty}));

TEST(ScriptDataTest, NumbersConvertOnlyWhenTheyFit) {
  ScriptData real;
  real.SetReal(5368709120.0);
  int32 integer = 7;
  EXPECT_NE(real.GetInt32(integer), kSuccess);
  EXPECT_EQ(integer, 7);
  real.SetReal(300.0);
  EXPECT_EQ(real.GetInt32(integer), kSuccess);
  EXPECT_EQ(integer, 300);
  WideString text;
  EXPECT_NE(real.GetWideString(text), kSuccess);
  bool16 flag = kFalse;
  EXPECT_NE(real.GetBoolean(flag), kSuccess);
}

TEST(ScriptDataTest, RelativeFilePathsAreTakenFromTheRequestFolder) {
  ScriptData path;
  path.SetWideString(WideString("cache/here"));
  IDFile file;
  RequestContext context;
  context.folder = "/data/work";
  ASSERT_EQ(path.GetFile(file, context), kSuccess);
  EXPECT_EQ(file.GetPath(), "/data/work/cache/here");
  path.SetWideString(WideString("/abs/olute"));
  ASSERT_EQ(path.GetFile(file, context), kSuccess);
  EXPECT_EQ(file.GetPath(), "/abs/olute");
}

}  // namespace
