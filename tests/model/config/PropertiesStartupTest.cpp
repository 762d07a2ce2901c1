// The start-up service reads the properties file of the sandboxed home into
// the session's IVCProperties.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostFixture.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"

namespace {

class PropertiesStartupTest : public vctest::HostTest {
 protected:
  void WritePropertiesFile(const std::string& bytes) {
    const std::filesystem::path folder = home().LocalAppDataFolder() / "VarnelConnector";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "VCKorvex.properties", std::ios::binary) << bytes;
  }
  InterfacePtr<IVCProperties> Properties() {
    return InterfacePtr<IVCProperties>(GetExecutionContextSession(), UseDefaultIID());
  }
};

TEST_F(PropertiesStartupTest, WithoutAFileTheDefaultsHold) {
  StartSession();
  InterfacePtr<IVCProperties> properties = Properties();
  ASSERT_TRUE(properties);
  EXPECT_TRUE(properties->HasCredentials());
  EXPECT_EQ(properties->GetCredentials(), "user:");
  EXPECT_EQ(properties->GetConnectTimeout(), 120u);
}

TEST_F(PropertiesStartupTest, FileIsReadAtStartUp) {
  WritePropertiesFile(
      "vc.connect_timeout=30\r\nvc.uid=designer\r\nvc.pw=p=w\r\nvc.http.proxy_server=proxy.example\r\n"
      "vc.link_status_interval=1\r\nvc.html_linking=0");
  StartSession();
  InterfacePtr<IVCProperties> properties = Properties();
  ASSERT_TRUE(properties);
  EXPECT_EQ(properties->GetConnectTimeout(), 30u);
  EXPECT_EQ(properties->GetCredentials(), "designer:p=w");
  EXPECT_TRUE(properties->HasHTTPProxyServer());
  EXPECT_EQ(properties->GetLinkStatusInterval(), 3u);
  EXPECT_FALSE(properties->GetHTMLLinking()) << "the last line needs no line end";
}

}  // namespace
