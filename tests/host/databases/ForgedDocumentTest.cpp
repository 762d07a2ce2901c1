// Document files whose checksum is right but whose content is hostile: the
// checksum is no signature, so structure and every implementation's data
// are checked again. Each must give a clear error, no crash, no huge
// allocation, and leave the file as it was.
#include <gtest/gtest.h>

#include "databases/DatabaseFile.h"
#include "HostFixture.h"
#include "HostIDs.h"
#include "ILinkManager.h"
#include "InterfacePtr.h"
#include "LinksPanel.h"

namespace {

// Builds document images in memory, damages them in one respect, writes them to disk and checks
// how the host opens them. Int32 encodes a number as four bytes, lowest first, so 2 becomes 02 00
// 00 00, and the slot contents are put together from such numbers. GoodImage supplies the valid
// starting point, each Forgery changes it, and the parameterized test expects a refusal with a
// matching message. The last test builds a damaged link structure that must open and still be
// handled in finite time.
std::string Int32(uint32 value) {
  std::string bytes;
  for (int index = 0; index < 4; ++index) bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
  return bytes;
}

// A well-formed document: root 1 (document, its workspace is 2, no links), workspace 2.
host::DatabaseImage GoodImage() {
  host::DatabaseImage image;
  image.kind = host::DatabaseKind::kDocument;
  image.root = 1;
  // The next UID must lie above every UID in use, here 1 and 2. A test that adds objects has to
  // raise it too.
  image.next = 3;
  // The forgeries address this data by position: objects[0] is the root, with the document data in
  // slots[0] and the link manager data in slots[1], and objects[1] is the workspace. Changing the
  // order here would make them damage something else.
  image.objects.push_back({1, kDocBoss,
                           {{IID_IDOCUMENT, kDocumentImpl, Int32(2)},
                            {IID_ILINKMANAGER, kLinkManagerImpl, Int32(0) + Int32(0)}}});
  image.objects.push_back({2, kDocWorkspaceBoss, {}});
  return image;
}

struct Forgery {
  // Becomes part of the test's name, so it must be unique and consist of letters and digits.
  std::string name;
  std::function<void(host::DatabaseImage&)> forge;
  // A part of the expected message, not the whole of it, so the wording around it may change.
  std::string errorContains;
};

class ForgedDocumentTest : public vctest::HostTest, public ::testing::WithParamInterface<Forgery> {
 protected:
  std::string PlugInsFolder() const override { return vctest::TestPlugInsFolder("good"); }
};

TEST_P(ForgedDocumentTest, IsRefusedWithAClearError) {
  StartSession();
  host::DatabaseImage image = GoodImage();
  // The change is made before encoding, so the file is consistent on the outside and the refusal
  // has to come from checking the content.
  GetParam().forge(image);
  const std::string bytes = host::EncodeDatabaseImage(image);
  const std::string path = home().folder().writeFile("forged.vcdoc", bytes).string();
  std::string error;
  EXPECT_EQ(session().OpenDocument(path, error), nullptr);
  EXPECT_NE(error.find(GetParam().errorContains), std::string::npos) << error;
  // Compares the file with the bytes written, so a refused open that repaired or rewrote it would
  // fail here.
  EXPECT_EQ(vctest::TempFolder::readFile(path), bytes);
}

// Guards the other cases: if the unchanged image were refused as well, their refusals would say
// nothing about the forgeries.
TEST_F(ForgedDocumentTest, TheUnforgedImageOpens) {
  StartSession();
  const std::string path = home().folder().writeFile("good.vcdoc", host::EncodeDatabaseImage(GoodImage())).string();
  std::string error;
  EXPECT_NE(session().OpenDocument(path, error), nullptr) << error;
}

// The numbers sit at the edges of a signed 32-bit count: 0x7FFFFFFF is the largest positive one,
// with no data behind it, and 0x80000000 reads as negative. The truncated slot has one byte where
// four are needed. UID 7 lies beyond the next UID 3 and is reported with the same message as a
// duplicate.
INSTANTIATE_TEST_SUITE_P(
    Forgeries, ForgedDocumentTest,
    ::testing::Values(
        Forgery{"NextUIDAtTheEnd", [](host::DatabaseImage& image) { image.next = 0xFFFFFFFFu; }, "invalid next UID"},
        Forgery{"DuplicateUID", [](host::DatabaseImage& image) { image.objects[1].uid = 1; }, "duplicate object UID"},
        Forgery{"UIDBeyondNext", [](host::DatabaseImage& image) { image.objects[1].uid = 7; }, "duplicate object UID"},
        Forgery{"RootMissing", [](host::DatabaseImage& image) { image.root = 2; image.objects.erase(image.objects.begin() + 1); },
                "the root object is missing"},
        Forgery{"HugeLinkCount",
                [](host::DatabaseImage& image) { image.objects[0].slots[1].bytes = Int32(0x7FFFFFFF); },
                "could not read its data"},
        Forgery{"NegativeLinkCount",
                [](host::DatabaseImage& image) { image.objects[0].slots[1].bytes = Int32(0x80000000u); },
                "could not read its data"},
        Forgery{"TruncatedSlot",
                [](host::DatabaseImage& image) { image.objects[0].slots[0].bytes = std::string("\x02", 1); },
                "could not read its data"},
        Forgery{"HugeStringInALinkResource",
                [](host::DatabaseImage& image) {
                  // Raised so that the added object 3 is in range. Otherwise the image would be
                  // refused for its UID before the string length mattered.
                  image.next = 4;
                  image.objects.push_back({3, kLinkResourceBoss, {{IID_ILINKRESOURCE, kLinkResourceImpl, Int32(0x7FFFFFFF)}}});
                },
                "could not read its data"},
        Forgery{"BadResourceState",
                [](host::DatabaseImage& image) {
                  image.next = 4;
                  // Empty URI, empty stamp, state 99, times and size.
                  std::string bytes = Int32(0) + Int32(0) + Int32(99) + std::string(16, '\0');
                  // The data has its full length of 28 bytes, 12 for the three numbers and 16
                  // zeros, so the state 99 is what must cause the refusal, not a short read.
                  image.objects.push_back({3, kLinkResourceBoss, {{IID_ILINKRESOURCE, kLinkResourceImpl, bytes}}});
                },
                "could not read its data"}),
    [](const ::testing::TestParamInfo<Forgery>& info) { return info.param.name; });

// Nested links whose nesting loops back: the document opens, the panel
// lists each link once, and deleting one ends.
TEST_F(ForgedDocumentTest, NestingThatLoopsBackEnds) {
  StartSession();
  host::DatabaseImage image = GoodImage();
  const std::string uri = "http://h.test/a";
  std::string uriText = Int32(static_cast<uint32>(uri.size()));
  // Text is stored as a count of 16-bit units followed by the units, low byte first. The 15
  // characters here take 30 bytes after the count, and "h" becomes 68 00.
  for (char unit : uri) uriText += std::string{unit, '\0'};
  const std::string resourceBytes = uriText + Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(0);
  // Resource 3; links 4 and 5, each nested in the other.
  image.objects[0].slots[1].bytes = Int32(1) + Int32(3) + Int32(2) + Int32(4) + Int32(5) + Int32(4) + Int32(4) +
                                    Int32(5) + Int32(5) + Int32(4);
  // The manager data set above lists one resource, 3, and two links, 4 and 5, and ends with the
  // pairs 4, 5 and 5, 4, which close the loop.
  image.objects.push_back({3, kLinkResourceBoss, {{IID_ILINKRESOURCE, kLinkResourceImpl, resourceBytes}}});
  for (uint32 link : {4u, 5u})
    image.objects.push_back({link, kLinkBoss, {{IID_ILINK, kLinkImpl, Int32(3) + Int32(0) + Int32(0)}}});
  image.next = 6;
  const std::string path = home().folder().writeFile("loop.vcdoc", host::EncodeDatabaseImage(image)).string();
  std::string error;
  IDataBase* document = session().OpenDocument(path, error);
  ASSERT_NE(document, nullptr) << error;
  {
    // The panel lives in its own block, so it is gone before the links it shows are deleted.
    vchost::LinksPanel panel(document);
    // Following the nesting without noting visited links would go 4, 5, 4, 5 and so on; at most
    // one row per link is allowed.
    EXPECT_LE(panel.Rows().size(), 2u);
  }
  InterfacePtr<ILinkManager> manager(document, image.root, UseDefaultIID());
  ASSERT_TRUE(manager);
  // Deleting 4 takes the nested 5 with it, which leads back to 4. The call has to return and leave
  // no link.
  EXPECT_EQ(manager->DeleteLink(4), kSuccess);
  EXPECT_EQ(manager->GetLinkCount(), 0);
}

}  // namespace
