// The properties of the model's script providers, through the host's script
// requests in a session with the real plug-ins: the Korvex account values,
// the cache settings, the cache size and the link resolution preference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostFixture.h"
#include "IDocument.h"
#include "IHTTPLinkPrefs.h"
#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "ScriptErrors.h"
#include "ScriptTestSupport.h"
#include "SecretScan.h"

namespace scripting_test {
namespace {

class ScriptPropertiesTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
  }
  InterfacePtr<IVCProperties> Properties() const {
    return InterfacePtr<IVCProperties>(GetExecutionContextSession(), UseDefaultIID());
  }
};

struct KorvexTextCase {
  const char* name;
  char code[5];
  const char* value;
};

TEST_F(ScriptPropertiesTest, KorvexValuesSetAreReadBackAndLastAcrossARestartInProtectedForm) {
  const KorvexTextCase cases[] = {
      {"spare", "pKSS", "spare text"},
      {"account", "pKAS", "https://account.test/korvex/"},
      {"access", "pKAT", "access+token/with=signs"},
      {"refresh", "pKRT", "refresh-token-4711"},
      {"client id", "pKCI", "client-id-1"},
      {"client secret", "pKCS", "client-secret-0815"},
  };
  for (const KorvexTextCase& entry : cases) {
    const ScriptID id = ScriptIDFromCode(entry.code);
    EXPECT_EQ(vchost::Scripting::Set(vchost::Scripting::Application(), id, Text(entry.value)).code, kSuccess) << entry.name;
    EXPECT_EQ(TextOf(vchost::Scripting::Get(vchost::Scripting::Application(), id).value), entry.value) << entry.name;
  }
  RestartSession();
  for (const KorvexTextCase& entry : cases) {
    vchost::ScriptResult read = vchost::Scripting::Get(vchost::Scripting::Application(), ScriptIDFromCode(entry.code));
    EXPECT_EQ(TextOf(read.value), entry.value) << entry.name << " after the restart";
  }
  const std::vector<std::string> secrets{"access+token/with=signs", "refresh-token-4711", "client-secret-0815"};
  EXPECT_EQ(tokens_test::FilesHoldingSecrets(home().path(), secrets), std::vector<std::string>{});
}

TEST_F(ScriptPropertiesTest, KorvexValueOfTheWrongTypeIsReportedAndChangesNothing) {
  ASSERT_EQ(SetApp("pKAS", Text("https://before.test/")).code, kSuccess);
  vchost::ScriptResult wrong = SetApp("pKAS", Int(5));
  EXPECT_EQ(wrong.code, kScriptConvertError);
  EXPECT_NE(wrong.message.find("korvexAccountURL"), std::string::npos) << wrong.message;
  EXPECT_EQ(TextOf(GetApp("pKAS").value), "https://before.test/");
}

TEST_F(ScriptPropertiesTest, LinkStatusIntervalTakesThreeToThreeHundred) {
  struct Case {
    int32 value;
    bool stored;
  };
  for (const Case& entry : {Case{2, false}, Case{301, false}, Case{-1, false}, Case{3, true}, Case{300, true}}) {
    Properties()->SetLinkStatusInterval(60);
    vchost::ScriptResult set = SetApp("pLSI", Int(entry.value));
    EXPECT_EQ(set.code, entry.stored ? kSuccess : kScriptOutOfRangeError) << entry.value;
    if (!entry.stored) {
      EXPECT_NE(set.message.find(std::to_string(entry.value)), std::string::npos) << set.message;
    }
    EXPECT_EQ(IntOf(GetApp("pLSI").value), entry.stored ? entry.value : 60) << entry.value;
  }
}

TEST_F(ScriptPropertiesTest, CacheLimitAbove100000OrNegativeIsOutOfRange) {
  for (int32 rejected : {100001, -1}) {
    vchost::ScriptResult set = SetApp("pHCL", Int(rejected));
    EXPECT_EQ(set.code, kScriptOutOfRangeError) << rejected;
    EXPECT_NE(set.message.find(std::to_string(rejected)), std::string::npos) << set.message;
    EXPECT_EQ(Properties()->GetCacheLimit(), 0u);
  }
  EXPECT_EQ(SetApp("pHCL", Int(500)).code, kSuccess);
  EXPECT_EQ(IntOf(GetApp("pHCL").value), 500);
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  EXPECT_EQ(cache->GetLimit(), 500ull * 1048576);
  EXPECT_EQ(SetApp("pHCL", Int(500)).code, kSuccess);
  // A refused limit leaves the one the property and the cache had.
  for (int32 rejected : {100001, -1}) {
    EXPECT_EQ(SetApp("pHCL", Int(rejected)).code, kScriptOutOfRangeError) << rejected;
    EXPECT_EQ(IntOf(GetApp("pHCL").value), 500) << rejected;
    EXPECT_EQ(cache->GetLimit(), 500ull * 1048576) << rejected;
  }
  EXPECT_EQ(SetApp("pHCL", Int(100000)).code, kSuccess);
}

TEST_F(ScriptPropertiesTest, CacheFolderMustBeAnExistingFolder) {
  const std::filesystem::path file = home().path() / "not-a-folder.txt";
  std::ofstream(file) << "x";
  ScriptData fileValue;
  fileValue.SetFile(IDFile(file.string()));
  vchost::ScriptResult rejected = SetApp("pHCD", fileValue);
  EXPECT_EQ(rejected.code, kScriptInvalidParameterError);
  EXPECT_FALSE(Properties()->GetCacheDir().HasPath());

  const std::filesystem::path folder = home().path() / "cache-here";
  std::filesystem::create_directories(folder);
  ScriptData folderValue;
  folderValue.SetFile(IDFile(folder.string()));
  ASSERT_EQ(SetApp("pHCD", folderValue).code, kSuccess);
  IDFile read;
  ASSERT_EQ(GetApp("pHCD").value.GetFile(read, {}), kSuccess);
  EXPECT_EQ(read.GetPath(), folder.string());
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  EXPECT_EQ(cache->GetFolder().GetPath().rfind(folder.string(), 0), 0u) << cache->GetFolder().GetPath();

  // A folder the cache cannot use leaves the property naming the one it uses.
  ScriptData unusable;
  unusable.SetFile(IDFile("/proc"));
  EXPECT_EQ(SetApp("pHCD", unusable).code, kScriptInvalidParameterError);
  ASSERT_EQ(GetApp("pHCD").value.GetFile(read, {}), kSuccess);
  EXPECT_EQ(read.GetPath(), folder.string());
  EXPECT_EQ(Properties()->GetCacheDir().GetPath(), folder.string());
  EXPECT_EQ(cache->GetFolder().GetPath().rfind(folder.string(), 0), 0u) << cache->GetFolder().GetPath();
  EXPECT_EQ(cache->GetConfiguredFolderProblem(), "") << "the refused folder is not the configured one";
}

TEST_F(ScriptPropertiesTest, CacheSizeOfFiveGibibytesIsReportedInFull) {
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  ASSERT_TRUE(cache->IsInitialized());
  const std::filesystem::path file = std::filesystem::path(cache->GetFolder().GetPath()) / "sparse-asset.bin";
  std::ofstream(file).close();
  std::filesystem::resize_file(file, 5ull << 30);  // sparse: no disk space is used
  cache.reset();
  RestartSession();
  vchost::ScriptResult size = GetApp("pHCS");
  ASSERT_EQ(size.code, kSuccess) << size.message;
  ASSERT_EQ(size.value.GetKind(), ScriptData::Kind::kReal);
  double bytes = 0;
  ASSERT_EQ(size.value.GetReal(bytes), kSuccess);
  EXPECT_EQ(bytes, 5368709120.0);
  std::filesystem::resize_file(file, 1000);
  RestartSession();
  EXPECT_EQ(GetApp("pHCS").value.GetKind(), ScriptData::Kind::kInt32);
  EXPECT_EQ(SetApp("pHCS", Int(1)).code, kScriptReadOnlyError);
}

TEST_F(ScriptPropertiesTest, CacheActionsAnswerZero) {
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  const std::filesystem::path file = std::filesystem::path(cache->GetFolder().GetPath()) / "cached.bin";
  std::ofstream(file) << std::string(100, 'x');
  EXPECT_EQ(vchost::Scripting::Call(vchost::Scripting::Application(), Code("eTHC"), {}).code, kSuccess);
  EXPECT_TRUE(std::filesystem::exists(file)) << "no limit: trimming keeps everything";
  EXPECT_EQ(vchost::Scripting::Call(vchost::Scripting::Application(), Code("eCHC"), {}).code, kSuccess);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ScriptPropertiesTest, LinkResolutionOfThePreferenceObjectAndNewDocuments) {
  vchost::ScriptResult preference = GetApp("pHLP");
  ASSERT_EQ(preference.code, kSuccess) << preference.message;
  IScript* prefs = nullptr;
  ASSERT_EQ(preference.value.GetObject(prefs), kSuccess);
  EXPECT_EQ(prefs->GetObjectType(), Code("cHLP"));
  EXPECT_EQ(EnumOf(vchost::Scripting::Get(prefs, Code("pLRz")).value), Code("eLRz"));
  EXPECT_EQ(vchost::Scripting::Set(prefs, Code("pLRz"), Enumerator("eHTP")).code, kFailure);
  EXPECT_EQ(vchost::Scripting::Set(prefs, Code("pLRz"), Int(1)).code, kFailure);
  ASSERT_EQ(vchost::Scripting::Set(prefs, Code("pLRz"), Enumerator("eHRz")).code, kSuccess);
  EXPECT_EQ(EnumOf(vchost::Scripting::Get(prefs, Code("pLRz")).value), Code("eHRz"));

  UIDRef document = session().NewDocument();
  InterfacePtr<IDocument> root(document, UseDefaultIID());
  InterfacePtr<IHTTPLinkPrefs> documentPrefs(root->GetDocWorkSpace(), UseDefaultIID());
  EXPECT_EQ(documentPrefs->GetLinkResolution(), IHTTPLinkPrefs::kHighResolution);
  EXPECT_EQ(vchost::Scripting::Get(vchost::Scripting::Application(), Code("pLRz")).code,
            kScriptPropertyNotSupportedError);
}

}  // namespace
}  // namespace scripting_test
