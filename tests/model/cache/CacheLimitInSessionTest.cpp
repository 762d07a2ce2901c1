// A download that takes the cache far past its limit is trimmed as soon as
// no handler hands it out any more, not only at quit; files in use stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "IHTTPLinkResourceCache.h"
#include "ISession.h"
#include "IVCProperties.h"
#include "InterfacePtr.h"
#include "LinkHandlerHostTest.h"

namespace {

namespace fs = std::filesystem;

class CacheLimitInSessionTest : public LinkHandlerHostTest {
 protected:
  // A web file of the simulator of `bytes` bytes, stamped as a check would.
  UIDRef WebFile(const std::string& name, std::size_t bytes) {
    korvex_sim::WebResource file;
    file.path = "/web/" + name;
    file.content = std::string(bytes, 'w');
    EXPECT_TRUE(simulator().PutWebResource(file));
    return Resource(simulator().HttpBaseURL() + file.path, "http web 133500000000000000 " + std::to_string(bytes));
  }
  // The cache limit in megabytes, applied as the preferences would.
  void LimitCache(int32 megabytes) {
    InterfacePtr<IVCProperties> properties(GetExecutionContextSession(), UseDefaultIID());
    InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(properties && cache);
    properties->SetCacheLimit(megabytes);
    ASSERT_TRUE(cache->ApplySizeLimit());
  }
  std::uintmax_t CacheBytes() const {
    std::uintmax_t total = 0;
    for (const std::string& name : CacheFiles()) total += fs::file_size(CacheFolder() / name);
    return total;
  }
};

TEST_F(CacheLimitInSessionTest, ADownloadFarPastTheLimitGoesWhenItIsNoLongerInUse) {
  LimitCache(1);
  const IDFile first = EnsureLocal(WebFile("first.bin", 700 * 1024));
  ASSERT_TRUE(first.HasPath());
  const IDFile second = EnsureLocal(WebFile("second.bin", 3 * 1024 * 1024));
  ASSERT_TRUE(second.HasPath());
  EXPECT_TRUE(fs::exists(first.GetPath())) << "in use: stays though the cache is past its limit";
  EXPECT_TRUE(fs::exists(second.GetPath())) << "in use: stays though it alone is past the limit";
  // A trim asked for now (Trim Cache) leaves them too, and has not failed:
  // it deleted everything it chose.
  InterfacePtr<IHTTPLinkResourceCache> cache(GetExecutionContextSession(), UseDefaultIID());
  ASSERT_TRUE(cache);
  EXPECT_TRUE(cache->TrimIfOverLimit());
  EXPECT_FALSE(cache->LastTrimLeftFiles()) << "what Trim Cache tells its caller";
  EXPECT_TRUE(cache->IsOverLimit());
  EXPECT_TRUE(fs::exists(first.GetPath()) && fs::exists(second.GetPath()));

  NewDocument();  // closes the document: no handler hands either out any more
  EXPECT_LE(CacheBytes(), 1024u * 1024u) << "trimmed in the session, not only at quit";
  EXPECT_FALSE(fs::exists(second.GetPath()));
}

TEST_F(CacheLimitInSessionTest, ACacheWithinItsLimitKeepsWhatIsNoLongerInUse) {
  LimitCache(10);
  const IDFile file = EnsureLocal(WebFile("small.bin", 700 * 1024));
  ASSERT_TRUE(file.HasPath());
  NewDocument();
  EXPECT_TRUE(fs::exists(file.GetPath())) << "within the limit nothing is trimmed";
}

}  // namespace
