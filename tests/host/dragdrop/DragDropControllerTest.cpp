// The session's drag-drop controller on its own (no plug-in loaded): what it
// holds between drags and during one, and how it takes dropped files in
// through the host's own handler.
#include <gtest/gtest.h>

#include "HostDragDrop.h"
#include "HostFixture.h"
#include "IDragDropController.h"
#include "ISession.h"
#include "ISysFileDropFolder.h"
#include "InterfacePtr.h"

namespace {

// Exercises the session's drag-drop controller with drags started and ended by the test itself.
// Begin puts one item with the given flavors into a drag at a fixed mouse position; the tests then
// ask the controller for items, handlers and the outcome of InternalizeDrag. The drag is state
// shared through vchost::DragAndDrop, so each one has to be ended before the next, and the fixture
// ends what a test leaves running.
class DragDropControllerTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return MakePlugInsFolder({}); }
  void SetUp() override {
    HostTest::SetUp();
    StartSession();
    controller_ = InterfacePtr<IDragDropController>(GetExecutionContextSession(), UseDefaultIID());
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the pointer
    // unchecked.
    ASSERT_TRUE(controller_);
  }
  void TearDown() override {
    // A drag needs a session, and the set-up may have failed before there was one.
    if (HasSession()) vchost::DragAndDrop::End();
    // Released before the base tears the session down, so that no reference to one of its
    // interfaces outlives it.
    controller_.reset();
    HostTest::TearDown();
  }
  static void Begin(std::vector<std::pair<PMFlavor, std::string>> flavors) {
    vchost::DraggedItem item;
    item.flavors = std::move(flavors);
    vchost::DragAndDrop::Begin({item}, PMPoint(10, 20));
  }

  InterfacePtr<IDragDropController> controller_;
};

TEST_F(DragDropControllerTest, BetweenDragsItHoldsNothing) {
  EXPECT_FALSE(controller_->IsDragging());
  EXPECT_EQ(controller_->GetDataObjectIterator(), nullptr);
  EXPECT_EQ(controller_->QueryHandler(kPMSysFileFlavor), nullptr);
  // Without a drag there is nothing to take in, and the call fails rather than doing nothing
  // quietly.
  EXPECT_EQ(controller_->InternalizeDrag(kPMSysFileFlavor, kPMSysFileFlavor), kFailure);

  Begin({{kPMSysFileFlavor, "/tmp/a.tif"}});
  // Set so that there is something for End to clear; a cursor left over would show up in the next
  // drag.
  controller_->SetTrackingCursorFeedback(CursorSpec(kPlaceIntoCursor, kPlaceCursorsPlugInID));
  EXPECT_TRUE(controller_->IsDragging());
  EXPECT_EQ(controller_->GetDragMouseLocation(), PMPoint(10, 20));
  vchost::DragAndDrop::End();
  EXPECT_FALSE(controller_->IsDragging());
  EXPECT_TRUE(controller_->GetTrackingCursorFeedback().IsEmpty());
  EXPECT_EQ(controller_->QueryHandler(kPMSysFileFlavor), nullptr);
  InterfacePtr<IDataExchangeHandler> target(controller_->QueryTargetHandler());
  EXPECT_FALSE(target);
}

TEST_F(DragDropControllerTest, DroppedFilesGoIntoTheFileHandlersScrap) {
  // One item carries both files: the paths are separated by line breaks within a single piece of
  // data.
  Begin({{kPMSysFileFlavor, "/tmp/a.tif\n/tmp/b.tif\n"}});
  DataObjectIterator* items = controller_->GetDataObjectIterator();
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->FlavorExistsWithPriorityInAllObjects(kPMSysFileFlavor).CanDo()) << "the host's handler converts files";
  EXPECT_FALSE(items->FlavorExistsWithPriorityInAllObjects(kTEXTExternalFlavor).CanDo());

  InterfacePtr<IDataExchangeHandler> handler(controller_->QueryHandler(kPMSysFileFlavor));
  ASSERT_TRUE(handler);
  InterfacePtr<IDataExchangeHandler> again(controller_->QueryHandler(kPMSysFileFlavor));
  // The scrap belongs to the handler, so a fresh one per query would lose what an earlier call had
  // put in.
  EXPECT_EQ(again.get(), handler.get()) << "one handler for the drag";
  // Asking for the handler does not yet take the files in; that is left to InternalizeDrag.
  EXPECT_TRUE(handler->IsEmpty());
  InterfacePtr<ISysFileDropFolder> folder(handler, UseDefaultIID());
  ASSERT_TRUE(folder);
  folder->SetFolder(IDFile("/tmp/layouts"));
  EXPECT_EQ(folder->GetFolder().GetPath(), "/tmp/layouts");

  ASSERT_EQ(controller_->InternalizeDrag(kPMSysFileFlavor, kPMSysFileFlavor), kSuccess);
  EXPECT_FALSE(handler->IsEmpty());
  // After a successful call the target is the handler that received the data; between drags there
  // was none.
  InterfacePtr<IDataExchangeHandler> target(controller_->QueryTargetHandler());
  EXPECT_EQ(target.get(), handler.get());
}

TEST_F(DragDropControllerTest, WhatNoHandlerConvertsIsNotInternalized) {
  struct Case {
    const char* name;
    std::vector<std::pair<PMFlavor, std::string>> flavors;
    PMFlavor external;
    PMFlavor internal;
  };
  // Each case breaks one condition: a handler that does not take the flavor, a flavor the drag
  // lacks, an internal flavor without a handler, and a list whose lines are all blank and so names
  // no file.
  const std::vector<Case> cases{
      {"text into the file handler", {{kTEXTExternalFlavor, "/tmp/a.tif"}}, kTEXTExternalFlavor, kPMSysFileFlavor},
      {"files the drag does not offer", {{kTEXTExternalFlavor, "/tmp/a.tif"}}, kPMSysFileFlavor, kPMSysFileFlavor},
      {"files into a flavor no handler has", {{kPMSysFileFlavor, "/tmp/a.tif"}}, kPMSysFileFlavor, 0x594C},
      {"an empty file list", {{kPMSysFileFlavor, "\n\n"}}, kPMSysFileFlavor, kPMSysFileFlavor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.flavors);
    EXPECT_EQ(controller_->InternalizeDrag(c.external, c.internal), kFailure);
    // The file handler is available even in a drag that offers text alone, so its scrap can be
    // checked after each failure.
    InterfacePtr<IDataExchangeHandler> handler(controller_->QueryHandler(kPMSysFileFlavor));
    ASSERT_TRUE(handler);
    EXPECT_TRUE(handler->IsEmpty());
    vchost::DragAndDrop::End();
  }
}

}  // namespace
