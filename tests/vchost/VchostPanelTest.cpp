// vchost panel and vchost autoupdate on a document made in this process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HostFixture.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "VchostRun.h"
#include "WideString.h"

namespace {

// Checks the panel and autoupdate commands on a document with three links: a low resolution asset,
// a web picture and a high resolution asset. SetUp makes and saves the document in a session of
// this process and quits it before vchost runs on the file. The UIDs kept in low_, web_ and high_
// tie what was placed to the rows vchost reports. For autoupdate the way back is AutoUpdateValues,
// which opens the saved file in a new session and reads each link.
class VchostPanelTest : public vctest::HostTest {
 protected:
  void SetUp() override {
    // The base class goes first, as home() and the session used below belong to it.
    HostTest::SetUp();
    path_ = (home().path() / "panel.vcdoc").string();
    StartSession();
    UIDRef document = session().NewDocument();
    {
      InterfacePtr<ILinkManager> manager(document, UseDefaultIID());
      ASSERT_TRUE(manager);
      // The stamp written here is what sets the low and high resolution links apart: their
      // resources are of the same kind, and no server is asked in this setup. The order of placing
      // is also the order of the unsorted rows.
      low_ = Place(*manager, document.GetDataBase(), "https://dam.test/api/v4/media/L1/?versions=0",
                   "http korvex low 1 2 {\"Data\":{\"LowURL\":\"https://dam.test/r/L1.jpg\",\"HighExt\":\"tif\"}}");
      web_ = Place(*manager, document.GetDataBase(), "https://www.example.test/logo.png", "http web 1 2");
      high_ = Place(*manager, document.GetDataBase(), "https://dam.test/api/v4/media/H1/?versions=0",
                    "http korvex high 1 2 {\"Data\":{\"LowURL\":\"https://dam.test/r/H1.jpg\",\"HighExt\":\"tif\"}}");
    }
    std::string error;
    ASSERT_EQ(session().SaveDocument(document.GetDataBase(), path_, error), kSuccess) << error;
    session().CloseDocument(document.GetDataBase());
    QuitSession();
  }

  // A resource with `stamp` and one link to it; the link's UID.
  static UID Place(ILinkManager& manager, IDataBase* document, const char* uri, const char* stamp) {
    const UID resource = manager.CreateResource(URI(WideString(uri)));
    InterfacePtr<ILinkResource> found(document, resource, UseDefaultIID());
    // The stamp is set before the link is made, so the link starts out on a resource that already
    // has its state.
    if (found) found->SetStamp(WideString(stamp));
    return manager.CreateLink(resource);
  }

  vctest::VchostResult Run(const std::vector<std::string>& arguments) {
    return vctest::RunVchost(arguments, home().path().string());
  }

  // The Korvex cell of each row, in the order shown: (link, status).
  static std::vector<std::pair<UID, int32>> KorvexCells(const nlohmann::json& report) {
    std::vector<std::pair<UID, int32>> cells;
    for (const nlohmann::json& row : report["rows"]) {
      for (const nlohmann::json& cell : row["cells"]) {
        // The column is matched by its displayed name. A row without that cell adds no pair, so
        // comparing the whole list also catches a missing row or cell.
        if (cell["column"] == "Korvex") cells.emplace_back(row["link"].get<UID>(), cell["status"].get<int32>());
      }
    }
    return cells;
  }

  std::vector<int32> AutoUpdateValues() {
    StartSession();
    std::string error;
    IDataBase* document = session().OpenDocument(path_, error);
    std::vector<int32> values;
    // ASSERT_ is not possible in a function that returns a value. The empty list returned here
    // cannot equal the three values a test expects, so the caller fails as well.
    if (document == nullptr) {
      ADD_FAILURE() << error;
      return values;
    }
    for (UID uid : {low_, web_, high_}) {
      InterfacePtr<ILink> link(document, uid, UseDefaultIID());
      // -1 stands for a link that was not found and so stays apart from the 0 and 1 of a real
      // setting.
      values.push_back(link ? link->GetAutoUpdate() : -1);
    }
    session().CloseDocument(document);
    QuitSession();
    return values;
  }

  std::string path_;
  UID low_ = kInvalidUID;
  UID web_ = kInvalidUID;
  UID high_ = kInvalidUID;
};

TEST_F(VchostPanelTest, PanelShowsEveryRowWithItsKorvexCell) {
  const vctest::VchostResult result = Run({"--json", "panel", path_});
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  const nlohmann::json report = nlohmann::json::parse(result.standardOutput);
  EXPECT_EQ(KorvexCells(report), (std::vector<std::pair<UID, int32>>{{low_, 2104}, {web_, 2112}, {high_, 2108}}));
  // The UI plug-in's first start put the Korvex column right after Status.
  const nlohmann::json& cell = report["rows"][0]["cells"][2];
  // Cells are counted from 0: Name, Status, then Korvex at 2.
  EXPECT_EQ(cell["column"], "Korvex");
  EXPECT_EQ(cell["text"], "Low Resolution");
  // The tip is a sentence for people, so just one telling word of it is checked.
  EXPECT_NE(cell["tip"].get<std::string>().find("original"), std::string::npos) << cell.dump();
  EXPECT_EQ(cell["action"], true);
  EXPECT_EQ(report["rows"][0]["kind"], "link");
  EXPECT_EQ(report["rows"][1]["name"], "logo.png");

  const vctest::VchostResult text = Run({"panel", path_});
  ASSERT_EQ(text.exitCode, 0) << text.standardError;
  EXPECT_NE(text.standardOutput.find("Korvex: \"High Resolution\" (status 2108), tip \""), std::string::npos) << text.standardOutput;
}

TEST_F(VchostPanelTest, PanelSortsByAColumnNamedByItsNameOrKey) {
  // The order expected is 2104, 2108, 2112, ascending by status. Sorting by the cell's text would
  // put High Resolution before Low Resolution, so this also shows that the text does not decide.
  for (const char* column : {"Korvex", "kLinkInfoKorvex"}) {
    const vctest::VchostResult result = Run({"panel", path_, "--sort", column, "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(KorvexCells(nlohmann::json::parse(result.standardOutput)),
              (std::vector<std::pair<UID, int32>>{{low_, 2104}, {high_, 2108}, {web_, 2112}}))
        << column;
  }
  const vctest::VchostResult unknown = Run({"panel", path_, "--sort", "Size"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.standardError.find("no such column (columns: Name, Status, Korvex, Page)"), std::string::npos)
      << "Size is a column on offer that the panel does not show: " << unknown.standardError;
  // A missing sort column or document is a usage error with 2; a document that does not exist is a
  // failure with 1.
  EXPECT_EQ(Run({"panel", path_, "--sort"}).exitCode, 2);
  EXPECT_EQ(Run({"panel"}).exitCode, 2);
  EXPECT_EQ(Run({"panel", (home().path() / "none.vcdoc").string()}).exitCode, 1);
}

TEST_F(VchostPanelTest, AutoupdateSetsTheNamedLinksAndSavesTheDocument) {
  // One --on applies to all the UIDs after it. The web link is left out and must keep its 0 in the
  // middle of the list.
  const vctest::VchostResult on = Run({"autoupdate", path_, "--on", std::to_string(low_), std::to_string(high_)});
  ASSERT_EQ(on.exitCode, 0) << on.standardError;
  EXPECT_NE(on.standardOutput.find("Link " + std::to_string(high_) + ": automatic update on."), std::string::npos);
  EXPECT_EQ(AutoUpdateValues(), (std::vector<int32>{1, 0, 1}));
  const vctest::VchostResult off = Run({"--json", "autoupdate", path_, "--off", std::to_string(high_)});
  ASSERT_EQ(off.exitCode, 0) << off.standardError;
  EXPECT_EQ(nlohmann::json::parse(off.standardOutput)["auto_update"], false);
  // Only the last value changes: the low resolution link was not named this time and keeps the 1
  // of the earlier run.
  EXPECT_EQ(AutoUpdateValues(), (std::vector<int32>{1, 0, 0}));
}

TEST_F(VchostPanelTest, AutoupdateRefusesWhatIsNoLinkAndBadUsage) {
  // The valid link comes first on purpose: a command that set links as it read them would leave a
  // 1 in the first place before it met 9999.
  const vctest::VchostResult unknown = Run({"autoupdate", path_, "--on", std::to_string(low_), "9999"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.standardError.find("9999 is not a link of"), std::string::npos) << unknown.standardError;
  EXPECT_EQ(AutoUpdateValues(), (std::vector<int32>{0, 0, 0})) << "nothing is set when one link is unknown";
  // These requests are wrong in form and give 2, unlike 9999 above, which is a proper number that
  // no link has. A negative number counts as malformed, not as an unknown link.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"autoupdate", path_, "--on"},
           {"autoupdate", path_, std::to_string(low_)},
           {"autoupdate", path_, "--on", "--off", std::to_string(low_)},
           {"autoupdate", path_, "--on", "first"},
           {"autoupdate", path_, "--on", "-3"},
           {"autoupdate", path_, "--maybe", std::to_string(low_)}}) {
    const vctest::VchostResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments.back() << ": " << result.standardError;
  }
}

}  // namespace
