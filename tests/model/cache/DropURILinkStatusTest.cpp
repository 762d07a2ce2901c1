// The dropped-URI marker on every document's root object.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "IDataBase.h"
#include "IDropURILinkStatus.h"
#include "InterfacePtr.h"

namespace {

// Takes the status interface from a new document's root object, runs it through set and reset,
// then saves, closes and reopens the document to see what the file kept. The first interface
// pointer lives in an inner scope, so it is let go before its document is closed, and a second one
// is taken from the reopened database.
class DropURILinkStatusTest : public vctest::HostTest {};

TEST_F(DropURILinkStatusTest, HoldsTheDroppedURIUntilResetAndIsNotSaved) {
  StartSession();
  const UIDRef document = session().NewDocument();
  {
    InterfacePtr<IDropURILinkStatus> status(document, UseDefaultIID());
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->HasURI()) << "a new document's marker is empty";
    EXPECT_TRUE(status->GetStatusFlag());
    const URI dropped(WideString("https://dam.example.test/v4/media/A1B2/photo.tif"));
    status->SetStatusFlag(false);
    status->SetURI(dropped);
    EXPECT_TRUE(status->HasURI());
    EXPECT_TRUE(status->GetStatusFlag()) << "setting the URI turns the flag back to true";
    EXPECT_TRUE(status->GetURI() == dropped);
    status->SetStatusFlag(false);
    status->Reset();
    EXPECT_FALSE(status->HasURI());
    EXPECT_TRUE(status->GetStatusFlag());
    // Set once more after the reset, so that the marker is full when the document is saved. With
    // an empty one the last check would pass and prove nothing.
    status->SetURI(dropped);
  }
  const std::string path = (home().path() / "marked.vcdoc").string();
  std::string error;
  ASSERT_EQ(session().SaveDocument(document.GetDataBase(), path, error), kSuccess) << error;
  session().CloseDocument(document.GetDataBase());
  IDataBase* reopened = session().OpenDocument(path, error);
  ASSERT_NE(reopened, nullptr) << error;
  InterfacePtr<IDropURILinkStatus> status(reopened, reopened->GetRootUID(), UseDefaultIID());
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->HasURI()) << "the marker is not written to the document";
}

}  // namespace
