// Undo and redo of placing and relinking, in one vchost run against the
// Korvex simulator: a link that redo brings back checks, updates, lists and
// hands its original on for editing exactly as the same link does when it
// was just made (the document made the same way without undo and redo).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "VchostServiceTest.h"

namespace {

struct HistoryCase {
  const char* name;
  // Puts what the case places at the service; the URI placed and, for a
  // relink, the URI the link is relinked to.
  std::function<void(class VchostUndoRedoLinksTest&, std::string& placed, std::string& relinked)> prepare;
  bool highResolution;
  const char* editedID;  // the data of the idEditOriginal event; null: the same as the fresh link's
};

void PrintTo(const HistoryCase& test, std::ostream* out) { *out << test.name; }

class VchostUndoRedoLinksTest : public VchostServiceTest, public ::testing::WithParamInterface<HistoryCase> {
 public:
  using VchostServiceTest::AssetURI;
  using VchostServiceTest::Base;
  using VchostServiceTest::PutAsset;
  using VchostServiceTest::simulator_;

  // The lines that make the case's link in `document`.
  std::vector<std::string> Making(const std::string& document, const std::string& placed, const std::string& relinked,
                                  int link) const {
    std::vector<std::string> lines{"import " + document + " " + placed};
    if (!relinked.empty()) {
      lines.push_back("script --doc " + document + " --on link:" + std::to_string(link) + " call relinkToURI to=" + relinked);
    }
    return lines;
  }
  // What the session does with the link afterwards.
  static std::vector<std::string> Using(const std::string& document, int link) {
    return {"update " + document, "links " + document, "edit-original " + document + " " + std::to_string(link)};
  }
  static nlohmann::json RowOf(const nlohmann::json& output, int link) {
    if (!output.is_object() || !output.contains("links")) return nullptr;
    for (const nlohmann::json& row : output["links"]) {
      if (row.value("link", 0) == link) return row;
    }
    return nullptr;
  }
  static nlohmann::json WithoutCheck(nlohmann::json row) {
    if (row.is_object()) {
      row.erase("checked");
      row.erase("unchecked");
    }
    return row;
  }
  static nlohmann::json EventsOf(const std::vector<nlohmann::json>& values) {
    const nlohmann::json edited = WithMember(values, "events");
    return edited.is_null() ? nlohmann::json(nullptr) : edited["events"];
  }
};

TEST_P(VchostUndoRedoLinksTest, ARedoneLinkWorksLikeANewOne) {
  const HistoryCase& test = GetParam();
  std::string placed;
  std::string relinked;
  test.prepare(*this, placed, relinked);
  if (test.highResolution) {
    ASSERT_EQ(Run({"script", "--on", "prefs", "set", "linkResolution", "highResolution"}).exitCode, 0) << last_.standardError;
  }
  // The link's UID in a new document, the same in every new one.
  const std::string probe = Document("probe");
  ASSERT_EQ(Run({"new", probe}).exitCode, 0) << last_.standardError;
  const nlohmann::json probed = WithMember(RunLines({"import " + probe + " " + placed}), "imports");
  ASSERT_FALSE(probed.is_null()) << last_.standardError;
  const int link = probed["imports"][0]["link"].get<int>();

  const std::string fresh = Document("fresh");
  const std::string redone = Document("redone");
  ASSERT_EQ(Run({"new", fresh}).exitCode, 0) << last_.standardError;
  ASSERT_EQ(Run({"new", redone}).exitCode, 0) << last_.standardError;

  std::vector<std::string> lines = Making(fresh, placed, relinked, link);
  for (const std::string& line : Using(fresh, link)) lines.push_back(line);
  const std::vector<nlohmann::json> expected = RunLines(lines);
  const int expectedExit = last_.exitCode;
  ASSERT_EQ(expectedExit, 0) << last_.standardError;

  lines = Making(redone, placed, relinked, link);
  lines.push_back("undo " + redone);
  lines.push_back("redo " + redone);
  for (const std::string& line : Using(redone, link)) lines.push_back(line);
  const std::vector<nlohmann::json> actual = RunLines(lines);
  EXPECT_EQ(last_.exitCode, expectedExit) << last_.standardError;

  const nlohmann::json checked = WithMember(actual, "checked");
  // The update: the redone link checks as available and stays current.
  const nlohmann::json update = RowOf(checked, link);
  ASSERT_FALSE(update.is_null()) << last_.standardOutput << last_.standardError;
  EXPECT_EQ(update["after"]["state_name"], "available") << update.dump(2);
  EXPECT_EQ(update["after"]["status"], "normal") << update.dump(2);
  // Whether the update asked the service again depends on when the link's
  // resource was last checked, which a new resource information does not know.
  EXPECT_EQ(WithoutCheck(update), WithoutCheck(RowOf(WithMember(expected, "checked"), link)));

  // The links list: name, Korvex cell and state as the new link's.
  nlohmann::json listedRow;
  nlohmann::json expectedRow;
  for (const nlohmann::json& value : actual) {
    if (value.is_object() && value.contains("links") && !value.contains("checked")) listedRow = RowOf(value, link);
  }
  for (const nlohmann::json& value : expected) {
    if (value.is_object() && value.contains("links") && !value.contains("checked")) expectedRow = RowOf(value, link);
  }
  ASSERT_FALSE(listedRow.is_null()) << last_.standardOutput;
  EXPECT_FALSE(listedRow.value("name", "").empty()) << listedRow.dump(2);
  EXPECT_EQ(listedRow, expectedRow);

  // Edit original: the same event, with the asset's ID for a Korvex link.
  EXPECT_EQ(EventsOf(actual), EventsOf(expected));
  if (test.editedID != nullptr) {
    const nlohmann::json events = EventsOf(actual);
    ASSERT_TRUE(events.is_array() && events.size() == 1) << events;
    EXPECT_EQ(events[0]["data"], test.editedID);
  }
}

void Asset(VchostUndoRedoLinksTest& test, std::string& placed, std::string&) {
  test.PutAsset("A1");
  placed = test.AssetURI("A1");
}

void Workflow(VchostUndoRedoLinksTest& test, std::string& placed, std::string&) {
  korvex_sim::WorkflowMedia media;
  media.jobId = "J1";
  media.mediaId = "M1";
  media.fileName = "report.pdf";
  media.content = "the report";
  media.version = 3;
  ASSERT_TRUE(test.simulator_.PutWorkflowMedia(media));
  placed = test.Base() + "/korvex.com/workflow/asset/J1/M1/report.pdf";
}

void Web(VchostUndoRedoLinksTest& test, std::string& placed, std::string&) {
  korvex_sim::WebResource banner;
  banner.path = "/web/banner.png";
  banner.content = "the banner";
  banner.contentType = "image/png";
  ASSERT_TRUE(test.simulator_.PutWebResource(banner));
  placed = test.Base() + "/web/banner.png";
}

void Relink(VchostUndoRedoLinksTest& test, std::string& placed, std::string& relinked) {
  test.PutAsset("R1");
  test.PutAsset("R2");
  placed = test.AssetURI("R1");
  relinked = test.AssetURI("R2");
}

INSTANTIATE_TEST_SUITE_P(Links, VchostUndoRedoLinksTest,
                         ::testing::Values(HistoryCase{"Asset", Asset, true, "A1"},
                                           HistoryCase{"LowResolutionAsset", Asset, false, "A1"},
                                           HistoryCase{"WorkflowFile", Workflow, false, nullptr},
                                           HistoryCase{"WebLink", Web, false, nullptr},
                                           HistoryCase{"Relink", Relink, false, "R2"}),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

}  // namespace
