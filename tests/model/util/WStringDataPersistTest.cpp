// The persistent wide strings on the session data object keep their text
// across sessions and are undone with the command that set them.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "IDataBase.h"
#include "ISession.h"
#include "IWStringDataPersist.h"
#include "InterfacePtr.h"
#include "platform/SecretProtection.h"

namespace {

constexpr PMIID kStringIDs[] = {IID_IWSTRINGDATAPERSIST_0E, IID_IWSTRINGDATAPERSIST_0F, IID_IWSTRINGDATAPERSIST_10,
                                IID_IWSTRINGDATAPERSIST_11, IID_IWSTRINGDATAPERSIST_13, IID_IWSTRINGDATAPERSIST_14};

InterfacePtr<IWStringDataPersist> SessionString(PMIID iid) {
  InterfacePtr<IPMUnknown> data(GetExecutionContextSession()->QuerySessionData());
  return InterfacePtr<IWStringDataPersist>(data, iid);
}

class WStringDataPersistTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
  }
};

TEST_F(WStringDataPersistTest, SixIndependentStringsSurviveARestart) {
  for (std::size_t index = 0; index < std::size(kStringIDs); ++index) {
    InterfacePtr<IWStringDataPersist> text = SessionString(kStringIDs[index]);
    ASSERT_TRUE(text) << index;
    EXPECT_TRUE(text->GetString().empty()) << "empty when created";
    text->SetString(WideString(u"value \u00E4\xD83D\xDE00 " + std::u16string(1, u'0' + index)));
  }
  RestartSession();
  for (std::size_t index = 0; index < std::size(kStringIDs); ++index) {
    InterfacePtr<IWStringDataPersist> text = SessionString(kStringIDs[index]);
    ASSERT_TRUE(text) << index;
    // The three secrets among them are stored again in protected form once
    // the service client has read them; the text behind is the same.
    std::optional<std::string> plain = vcplatform::UnprotectSecret(text->GetString().GetSystemString());
    ASSERT_TRUE(plain) << index;
    EXPECT_EQ(WideString(*plain), WideString(u"value \u00E4\xD83D\xDE00 " + std::u16string(1, u'0' + index)));
  }
}

TEST_F(WStringDataPersistTest, SettingMarksTheSessionData) {
  // A fresh session's data is new and so modified; once saved and read
  // again it is not.
  RestartSession();
  InterfacePtr<IWStringDataPersist> text = SessionString(kStringIDs[0]);
  ASSERT_TRUE(text);
  IDataBase* database = GetExecutionContextSession()->GetSessionDataBase();
  ASSERT_FALSE(database->IsModified());
  text->SetString(WideString());
  EXPECT_TRUE(database->IsModified()) << "the mark is set even when the text does not change";
}

}  // namespace
