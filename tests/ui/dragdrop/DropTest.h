// A host session with the product's plug-ins, the Korvex simulator signed in
// and an nginx, one new document shown in a layout view, and what the drag
// and drop tests do to it and read from it.
#pragma once

#include <string>
#include <vector>

#include "HostDragDrop.h"
#include "HostScheduledCommands.h"
#include "IFramePlacement.h"
#include "LinkHandlerHostTest.h"
#include "PMPoint.h"
#include "PMRect.h"

class DropTest : public LinkHandlerHostTest {
 protected:
  // Assets are placed as their high-resolution originals, which the service
  // serves without the rendition's address that a state check finds first.
  void SetUp() override {
    LinkHandlerHostTest::SetUp();
    SetLinkPreference(1);
  }

  // The first page of a new document, in its spread's coordinates.
  static constexpr PMRect kPage{0, 0, 612, 792};

  // What the drop scheduled for one dropped URI.
  struct Decided {
    int32 mode = -1;
    PMPoint point;
    UID frame = kInvalidUID;
    std::string uri;
  };

  // Spread `number` (from 1); kInvalidUID when there is none.
  UID Spread(int32 number = 1);
  // A spread added at the end; its number.
  int32 AddSpread();
  // A frame on spread `spread` (on the active layer); a text frame's story
  // holds `text`.
  UID AddFrame(IFramePlacement::FrameKind kind, const PMRect& bounds, int32 spread = 1, const std::string& text = "");
  void SelectText(UID textFrame, int32 start, int32 end);

  void SetHTMLLinking(bool on);
  // An asset of the simulator and its URI.
  std::string Asset(const std::string& id, const std::string& fileName = "photo.tif");

  // Drags one item offering `uri` as `flavor` to `at` on spread `spread`
  // (its coordinates) and drops it unless `drop` is false. What the drop
  // scheduled is read into `decided` and then run; what of it failed goes to
  // `failures`, and without them fails the test.
  vchost::DragOutcome Drag(const std::string& uri, PMFlavor flavor, const PMPoint& at, int32 spread = 1, bool drop = true,
                           std::vector<Decided>* decided = nullptr,
                           std::vector<vchost::ScheduledCommandFailure>* failures = nullptr);

  // The document as the tests look at it.
  UID ContentLinkOf(UID frame);
  std::vector<UID> PlaceGunItems();
  // The page items on spread `spread`'s layers, bottom first.
  std::vector<UID> ItemsOnSpread(int32 spread = 1);
  // The items anchored in the story of `textFrame`, in text order.
  std::vector<UID> AnchoredIn(UID textFrame);
  std::u16string StoryText(UID textFrame);
  PMRect BoundsOf(UID item);
  // The current spread of the document's layout view (number from 1).
  int32 CurrentSpread();
  // The URI the document's dropped-URI marker holds.
  URI MarkerURI();
  int32 UndoSteps() const;

  // `prefix` followed by `number`. Appended, not "text" + std::to_string():
  // GCC 12 at -O3 reports a false -Wrestrict for operator+(const char*, std::string&&).
  static std::string Numbered(const std::string& prefix, int number) {
    std::string text = prefix;
    text += std::to_string(number);
    return text;
  }
};
