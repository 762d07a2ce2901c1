// The drop-mode rule on every combination of answers that matters, for
// InDesign and InCopy, including frame kinds the host's layout does not make
// (a frame not assigned yet, a container reached through a group).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dragdrop/DropModeRule.h"
#include "dropcmd/IDropURICmdData.h"

namespace {

// The defaults describe a layout view with nothing under the point. The fields after `frame`
// describe that frame, so they mean something only when `frame` is true.
struct Facts {
  bool view = true;
  bool frame = false;
  bool acceptsAsItIs = false;
  bool acceptsReplacing = false;
  bool empty = false;
  int32 kind = 1;
  bool vetoed = false;
  bool textSelected = false;
  bool auxiliary = false;
  bool auxiliaryVetoed = false;
};

// Answers from a table and records what was asked about a frame that is not there.
class TableFacts : public DropPointFacts {
 public:
  explicit TableFacts(const Facts& facts) : facts_(facts) {}
  bool HasLayoutView() override { return facts_.view; }
  bool HasFrame() override { return facts_.frame; }
  // The rule can ask this twice for one frame, once for content beside what is there and once for
  // content in its place. The table holds a separate answer for each.
  bool FrameAccepts(bool replacing) override { return Frame(replacing ? facts_.acceptsReplacing : facts_.acceptsAsItIs); }
  bool FrameIsEmpty() override { return Frame(facts_.empty); }
  // Without a frame, the comma expression records the question and then yields 0 instead of the
  // table's kind. Frame() cannot serve here because it passes on a bool.
  int32 FrameKind() override { return facts_.frame ? facts_.kind : (askedWithoutFrame_ = true, 0); }
  bool FrameVetoed() override { return Frame(facts_.vetoed); }
  bool TextSelectedInFrame() override { return Frame(facts_.textSelected); }
  bool HasAuxiliaryHierarchy() override { return Frame(facts_.auxiliary); }
  bool AuxiliaryVetoed() override { return Frame(facts_.auxiliaryVetoed); }
  bool AskedWithoutFrame() const { return askedWithoutFrame_; }

 private:
  // Still answers from the table when there is no frame, so a question asked too early appears as
  // a failed check on the flag and does not stop the run.
  bool Frame(bool answer) {
    if (!facts_.frame) askedWithoutFrame_ = true;
    return answer;
  }
  Facts facts_;
  bool askedWithoutFrame_ = false;
};

struct Case {
  const char* name;
  Facts facts;
  int32 inDesign;
  int32 inCopy;
};

// The base for the graphic cases: it takes content either way and is empty, which gives mode 1 in
// both products until a case changes something.
Facts GraphicFrame() {
  Facts facts;
  facts.frame = true;
  facts.kind = 1;
  facts.acceptsAsItIs = true;
  facts.acceptsReplacing = true;
  facts.empty = true;
  return facts;
}

// The base for the text, unassigned and container cases: it takes content as it is but not as a
// replacement, and counts as full because `empty` stays false. With no text selected it gives mode
// 3 in both products.
Facts TextFrame() {
  Facts facts;
  facts.frame = true;
  facts.kind = 2;
  facts.acceptsAsItIs = true;
  facts.acceptsReplacing = false;
  return facts;
}

// `facts` is a copy, so a case can change a few answers while the rest stay those of the base
// frame.
template <class Change>
Facts With(Facts facts, Change change) {
  change(facts);
  return facts;
}

// The two expected numbers are InDesign's and InCopy's, and 2 appears for InDesign alone. A
// graphic frame holding the text selection gives 2 there, while InCopy passes over the selection
// and fills the frame, giving 1. For a kind-1 frame that accepts no replacement, being empty
// decides: 1 when empty, 3 when full. An unassigned frame that takes content as it is gives 3 and
// 1.
TEST(DropModeRuleTest, DecidesTheModeOfAPoint) {
  const std::vector<Case> cases{
      {"no layout view", With(GraphicFrame(), [](Facts& f) { f.view = false; }), 3, 3},
      {"nothing under the point", Facts{}, 3, 3},
      {"an empty graphic frame", GraphicFrame(), 1, 1},
      {"a graphic frame showing content", With(GraphicFrame(), [](Facts& f) { f.empty = false; }), 1, 1},
      {"a graphic frame vetoed for the spread", With(GraphicFrame(), [](Facts& f) { f.vetoed = true; }), 3, 3},
      {"an empty kind-1 frame that takes nothing replacing",
       With(GraphicFrame(), [](Facts& f) { f.acceptsReplacing = false; }), 1, 1},
      {"a full kind-1 frame that takes nothing replacing",
       With(GraphicFrame(), [](Facts& f) { f.acceptsReplacing = false; f.empty = false; }), 3, 3},
      {"a text frame without a text selection", TextFrame(), 3, 3},
      {"a text frame holding the text selection", With(TextFrame(), [](Facts& f) { f.textSelected = true; }), 2, 3},
      {"the text selection wins over filling a graphic frame",
       With(GraphicFrame(), [](Facts& f) { f.textSelected = true; }), 2, 1},
      {"a frame that takes nothing as it is and has a kind: no text check",
       With(TextFrame(), [](Facts& f) { f.acceptsAsItIs = false; f.textSelected = true; }), 3, 3},
      {"an unassigned frame that takes nothing as it is: text check",
       With(TextFrame(), [](Facts& f) { f.kind = 0; f.acceptsAsItIs = false; f.textSelected = true; }), 2, 3},
      {"an unassigned frame that takes content as it is",
       With(TextFrame(), [](Facts& f) { f.kind = 0; }), 3, 1},
      {"an unassigned frame that takes content but is vetoed",
       With(TextFrame(), [](Facts& f) { f.kind = 0; f.vetoed = true; }), 3, 3},
      {"an unassigned frame that takes nothing as it is",
       With(TextFrame(), [](Facts& f) { f.kind = 0; f.acceptsAsItIs = false; }), 3, 3},
      {"a container reached through a group that is not vetoed",
       With(TextFrame(), [](Facts& f) { f.kind = 4; f.auxiliary = true; }), 1, 1},
      {"a container reached through a group that is vetoed",
       With(TextFrame(), [](Facts& f) { f.kind = 4; f.auxiliary = true; f.auxiliaryVetoed = true; }), 3, 3},
      {"a container without the group's hierarchy", With(TextFrame(), [](Facts& f) { f.kind = 4; }), 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each product gets its own object because the flag is never reset. With a shared one, a
    // question asked for InDesign would also fail the InCopy check.
    TableFacts inDesign(c.facts);
    EXPECT_EQ(DropModeRule::Decide(true, inDesign), c.inDesign) << "InDesign";
    EXPECT_FALSE(inDesign.AskedWithoutFrame());
    TableFacts inCopy(c.facts);
    EXPECT_EQ(DropModeRule::Decide(false, inCopy), c.inCopy) << "InCopy";
    EXPECT_FALSE(inCopy.AskedWithoutFrame());
  }
}

}  // namespace
