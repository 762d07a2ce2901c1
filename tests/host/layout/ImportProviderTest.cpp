// The host's Place of a URI through the import provider: what a placing makes,
// what a failing one leaves, when the provider refuses, and undo and redo.
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IImportProvider.h"
#include "ISelectionUtils.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "IPageItemLink.h"
#include "ISession.h"
#include "LayoutFixture.h"
#include "PMString.h"
#include "StringUtils.h"
#include "UtilsBoss.h"

namespace {

// Places content by URI through the import provider and compares the document before and after.
// Import gives two answers: its return value says whether the import started, and the error code
// says how it ended. Look takes a snapshot of link count, resource count and page items, so that a
// rollback, an undo or a redo can be checked with a single comparison. A successful placing makes
// a page item and a link, plus a resource unless one for the URI exists, and all of it forms one
// undo step.
class ImportProviderTest : public vctest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
    ASSERT_TRUE(utilities);
    provider_.reset(utilities->QueryImportProvider<IImportProvider>());
    ASSERT_TRUE(provider_);
    links_ = InterfacePtr<ILinkManager>(document_, document_->GetRootUID(), UseDefaultIID());
  }
  void TearDown() override {
    // The error code is global and would carry over into the next test.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // Both pointers are released before the base class tears down, since the fixture's members
    // outlive this call; links_ comes from the document's root object.
    provider_.reset();
    links_.reset();
    LayoutTest::TearDown();
  }
  // Imports `uri`; the global error code it left is in `error` (and cleared).
  bool Import(const std::string& uri, IImportProvider::Placed& placed, ErrorCode& error, IDataBase* into = nullptr) {
    const bool answer = provider_->ImportURIAndReport(URI(WideString(uri)), into != nullptr ? into : document_, kFalse,
                                                      IImportProvider::kMinimalUI, 0, 0, 0, placed) != kFalse;
    // Code and text are read before the code is cleared below, so that the tests can still judge
    // the outcome afterwards while the next import starts with no error pending.
    error = ErrorUtils::PMGetGlobalErrorCode();
    message_ = ErrorUtils::PMGetGlobalErrorString().GetUTF8String();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return answer;
  }
  // Links, resources and page items of the document, as the tree and the
  // link manager see them.
  struct Contents {
    int32 links;
    int32 resources;
    std::vector<UID> pageItems;
    // The items are compared in order as well, so a redo that brings them back in another order
    // counts as a difference.
    bool operator==(const Contents&) const = default;
  };
  Contents Look() const { return {links_->GetLinkCount(), links_->GetResourceCount(), FirstLayerItems()}; }

  InterfacePtr<IImportProvider> provider_;
  InterfacePtr<ILinkManager> links_;
  std::string message_;
};

TEST_F(ImportProviderTest, ProviderIsHandedOutOnlyForItsOwnID) {
  InterfacePtr<ISelectionUtils> utilities(UtilsBoss::QueryUtils<ISelectionUtils>());
  // A valid interface ID, but not the provider's, so nothing may be handed out for it.
  InterfacePtr<IPMUnknown> other(utilities->QueryImportProvider(IID_ILINK));
  EXPECT_FALSE(other);
}

TEST_F(ImportProviderTest, PlacingMakesResourceLinkAndGraphicItemOnTheFirstPage) {
  const std::string uri = MakeContent("photo.png", 5000);
  IImportProvider::Placed placed;
  ErrorCode error = kFailure;
  ASSERT_TRUE(Import(uri, placed, error));
  ASSERT_EQ(error, kSuccess) << message_;
  // The snapshot is taken from the link manager and the tree, so it confirms the UIDs in `placed`
  // instead of merely repeating them.
  EXPECT_EQ(Look(), (Contents{1, 1, {placed.pageItem}}));
  InterfacePtr<ILinkResource> resource(document_, placed.resource, UseDefaultIID());
  ASSERT_TRUE(resource);
  EXPECT_EQ(resource->GetURI(), URI(WideString(uri)));
  EXPECT_EQ(resource->GetSize(), 0u) << "the size belongs to the handler and the state checks";
  EXPECT_EQ(links_->GetResourceOfLink(placed.link), placed.resource);
  InterfacePtr<IPageItemLink> itemLink(document_, placed.pageItem, UseDefaultIID());
  // The connection is checked from the item's side here; the line before follows the link to its
  // resource.
  EXPECT_EQ(itemLink->GetLink(), placed.link);
  EXPECT_EQ(placed.localFile, (folder_.path() / "photo.png").string());
  EXPECT_EQ(placed.size, 5000u);
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 1) << "one placing, one undo step";
}

TEST_F(ImportProviderTest, SecondPlacingOfTheSameURIReusesItsResource) {
  const std::string uri = MakeContent("photo.png", 10);
  IImportProvider::Placed first;
  IImportProvider::Placed second;
  ErrorCode error = kFailure;
  ASSERT_TRUE(Import(uri, first, error));
  ASSERT_TRUE(Import(uri, second, error));
  // The resource is shared by URI, whereas each placing gets a link and an item of its own. Hence
  // two links over one resource in the snapshot below.
  EXPECT_EQ(second.resource, first.resource);
  EXPECT_NE(second.link, first.link);
  EXPECT_EQ(Look(), (Contents{2, 1, {first.pageItem, second.pageItem}}));
}

TEST_F(ImportProviderTest, ContentThatCannotBeFetchedFailsAndLeavesTheDocumentAsItWas) {
  IImportProvider::Placed placed;
  ErrorCode error = kSuccess;
  const Contents before = Look();
  // The scheme is one that is served and only the file is missing. The import therefore starts,
  // makes a resource, fails while fetching and has to roll back.
  ASSERT_TRUE(Import("vctest://" + (folder_.path() / "missing.png").string(), placed, error))
      << "the import started: the outcome is in the error code";
  EXPECT_NE(error, kSuccess);
  EXPECT_NE(message_.find("could not be fetched"), std::string::npos) << message_;
  EXPECT_EQ(Look(), before);
  EXPECT_EQ(placed.pageItem, kInvalidUID);
  // The spread layer is the last object a new document is made with.
  EXPECT_FALSE(document_->IsValidUID(TargetLayer(Spread(0)) + 1)) << "the resource made for the URI went with the rollback";
  EXPECT_EQ(CmdUtils::UndoStepCount(document_), 0);
}

TEST_F(ImportProviderTest, ImportThatCannotStartAnswersFalseAndSetsNoError) {
  struct Case {
    const char* what;
    std::string uri;
    bool intoSessionData;
  };
  const std::string good = MakeContent("a.png", 1);
  // Unlike a failed fetch, these are refused before anything is made, so the return value is the
  // sole sign and no error is left pending.
  for (const Case& testCase : std::vector<Case>{{"a scheme no factory serves", "ftp://files.example.test/a.png", false},
                                                {"not a URI with a scheme", "a.png", false},
                                                {"the session data is no document", good, true}}) {
    IImportProvider::Placed placed;
    ErrorCode error = kFailure;
    // The last row uses a URI that would work, which leaves the target database as the only reason
    // to refuse.
    IDataBase* into = testCase.intoSessionData ? GetExecutionContextSession()->GetSessionDataBase() : document_;
    EXPECT_FALSE(Import(testCase.uri, placed, error, into)) << testCase.what;
    EXPECT_EQ(error, kSuccess) << testCase.what;
    // Looks at the test's document even when the session data was the target: nothing may have
    // landed there instead.
    EXPECT_EQ(Look(), (Contents{0, 0, {}})) << testCase.what;
  }
}

TEST_F(ImportProviderTest, UndoRemovesThePlacingAndRedoBringsItBackWithTheSameUIDs) {
  IImportProvider::Placed placed;
  ErrorCode error = kFailure;
  ASSERT_TRUE(Import(MakeContent("a.png", 3), placed, error));
  ASSERT_EQ(error, kSuccess);
  const Contents placedContents = Look();

  // Kept from before the undo. Redo must restore the objects under these same UIDs, because the
  // objects refer to each other by UID: the link names the page item, and the link manager maps
  // the link to its resource.
  const std::vector<UID> made{placed.pageItem, placed.link, placed.resource};
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(Look(), (Contents{0, 0, {}}));
  for (UID uid : made) EXPECT_FALSE(document_->IsValidUID(uid)) << "object " << uid << " is gone";
  ASSERT_EQ(CmdUtils::RedoLast(document_), kSuccess);
  EXPECT_EQ(Look(), placedContents);
  for (UID uid : made) EXPECT_TRUE(document_->IsValidUID(uid)) << "object " << uid << " is back";
  // Fetched after the redo, so this is the restored link and not one held from earlier.
  InterfacePtr<ILink> link(document_, placed.link, UseDefaultIID());
  ASSERT_TRUE(link);
  EXPECT_EQ(link->GetObject(), placed.pageItem);
  EXPECT_EQ(links_->GetResourceOfLink(placed.link), placed.resource);
}

TEST_F(ImportProviderTest, UndoKeepsAResourceAnotherLinkStillUses) {
  const std::string uri = MakeContent("a.png", 3);
  IImportProvider::Placed first;
  IImportProvider::Placed second;
  ErrorCode error = kFailure;
  ASSERT_TRUE(Import(uri, first, error));
  ASSERT_TRUE(Import(uri, second, error));
  // Takes back the second placing alone. That one found the resource already there and did not
  // make it, so undoing it removes its link and item and leaves the resource to the first link.
  ASSERT_EQ(CmdUtils::UndoLast(document_), kSuccess);
  EXPECT_EQ(Look(), (Contents{1, 1, {first.pageItem}}));
  EXPECT_EQ(links_->GetResourceOfLink(first.link), first.resource);
  EXPECT_TRUE(document_->IsValidUID(first.resource));
  EXPECT_FALSE(document_->IsValidUID(second.link));
  EXPECT_FALSE(document_->IsValidUID(second.pageItem));
}

}  // namespace
