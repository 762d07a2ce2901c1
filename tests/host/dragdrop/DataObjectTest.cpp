// The dragged items as plug-ins read them: flavors, sizes, streams, and the
// iterator's answer for all items at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataObjectIterator.h"
#include "InterfacePtr.h"
#include "PMDataObject.h"

namespace {

// Checks what a dragged item tells about its data, flavor by flavor, and what an iterator answers
// for several items together. Items are filled with AddFlavor and read back as sizes, priorities
// and streams. ReadAll takes up to `count` bytes from the stream's current position and shortens
// the result to what arrived, so asking for too much is harmless. The iterator works on plain
// pointers, and the tests keep the items alive.
std::string ReadAll(IPMStream& stream, std::size_t count) {
  std::string bytes(count, '\0');
  const uint32 read = stream.XferByte(reinterpret_cast<uchar*>(bytes.data()), static_cast<uint32>(count));
  bytes.resize(read);
  return bytes;
}

TEST(DataObjectTest, OffersEachFlavorWithItsSizeAndPreference) {
  PMDataObject item;
  item.AddFlavor(kURLExternalFlavor, "https://a.example/x.jpg");
  item.AddFlavor(kTEXTExternalFlavor, "plain");

  EXPECT_EQ(item.GetFlavors(), (std::vector<PMFlavor>{kURLExternalFlavor, kTEXTExternalFlavor}));
  EXPECT_EQ(item.GetSizeOfFlavorData(kURLExternalFlavor), 23);
  EXPECT_EQ(item.GetSizeOfFlavorData(kTEXTExternalFlavor), 5);
  // A flavor that is not offered has size 0, the same as empty data would;
  // FlavorExistsWithPriority tells the two apart.
  EXPECT_EQ(item.GetSizeOfFlavorData(kPMSysFileFlavor), 0);
  const DragDrop::DataExchangeResponse url = item.FlavorExistsWithPriority(kURLExternalFlavor);
  const DragDrop::DataExchangeResponse text = item.FlavorExistsWithPriority(kTEXTExternalFlavor);
  EXPECT_TRUE(url.CanDo());
  EXPECT_TRUE(text.CanDo());
  EXPECT_GT(url.priority, text.priority) << "the flavor offered first is preferred";
  EXPECT_FALSE(item.FlavorExistsWithPriority(kPMSysFileFlavor).CanDo());
  // No stream at all, rather than an empty one, so a caller has to check for null.
  EXPECT_EQ(item.QueryStreamForFlavor(kPMSysFileFlavor), nullptr);
}

TEST(DataObjectTest, AFlavorAddedAgainReplacesItsData) {
  PMDataObject item;
  item.AddFlavor(kTEXTExternalFlavor, "first");
  item.AddFlavor(kTEXTExternalFlavor, "second text");
  EXPECT_EQ(item.GetFlavors().size(), 1U);
  EXPECT_EQ(item.GetSizeOfFlavorData(kTEXTExternalFlavor), 11);
  InterfacePtr<IPMStream> stream(item.QueryStreamForFlavor(kTEXTExternalFlavor));
  ASSERT_TRUE(stream);
  // Asks for 64 bytes and gets the 11 there are; none of "first" is left in front or behind.
  EXPECT_EQ(ReadAll(*stream, 64), "second text");
}

// One stream per flavor, as a pasteboard keeps it: a reader that does not
// seek back leaves the next reader at the end.
TEST(DataObjectTest, EveryQueryAnswersTheSameStream) {
  PMDataObject item;
  item.AddFlavor(kTEXTExternalFlavor, "abc");
  InterfacePtr<IPMStream> first(item.QueryStreamForFlavor(kTEXTExternalFlavor));
  ASSERT_TRUE(first);
  EXPECT_EQ(ReadAll(*first, 3), "abc");
  InterfacePtr<IPMStream> second(item.QueryStreamForFlavor(kTEXTExternalFlavor));
  EXPECT_EQ(second.get(), first.get());
  // The second query does not rewind: the position is where the read through the first pointer
  // left it, after 3 bytes.
  EXPECT_EQ(second->GetPosition(), 3U);
  // Seeking through one pointer moves the other too, which is why the first can read the text
  // again.
  second->Seek(0, IPMStream::kSeekFromStart);
  EXPECT_EQ(ReadAll(*first, 3), "abc");
}

TEST(DataObjectIteratorTest, WalksTheItemsInOrder) {
  PMDataObject a;
  PMDataObject b;
  DataObjectIterator items({&a, &b});
  EXPECT_EQ(items.Count(), 2U);
  EXPECT_EQ(items.First(), &a);
  EXPECT_EQ(items.Next(), &b);
  EXPECT_EQ(items.Next(), nullptr);
  // Past the end the answer stays null; the walk does not wrap round, and First() starts it anew.
  EXPECT_EQ(items.Next(), nullptr);
  EXPECT_EQ(items.First(), &a);

  DataObjectIterator none({});
  EXPECT_EQ(none.First(), nullptr);
  EXPECT_EQ(none.Next(), nullptr);
}

// The host answers for a flavor only when it can take it in from every item:
// each offers it and a data exchange handler marked it convertible.
TEST(DataObjectIteratorTest, AFlavorCountsOnlyWhenEveryItemOffersItConvertibly) {
  struct Item {
    // What the item carries; each flavor gets the same one-byte data, as only its presence matters
    // here.
    std::vector<PMFlavor> offered;
    // The flavors a handler is taken to have marked.
    std::vector<PMFlavor> convertible;
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    bool textInAll;
  };
  const Item text{{kTEXTExternalFlavor}, {kTEXTExternalFlavor}};
  // In the second case the first item also offers a URL and text is its second flavor, yet the
  // answer is yes: neither extra flavors nor their order count. An empty list answers no, although
  // "every item" would hold for it trivially.
  const std::vector<Case> cases{
      {"one item with convertible text", {text}, true},
      {"two items with convertible text", {{{kURLExternalFlavor, kTEXTExternalFlavor}, {kTEXTExternalFlavor}}, text}, true},
      {"text no handler converts", {{{kTEXTExternalFlavor}, {}}}, false},
      {"only the URL is convertible", {{{kURLExternalFlavor, kTEXTExternalFlavor}, {kURLExternalFlavor}}}, false},
      {"the second item lacks text", {text, {{kURLExternalFlavor}, {kURLExternalFlavor}}}, false},
      {"the first item lacks text", {{{kURLExternalFlavor}, {kURLExternalFlavor}}, text}, false},
      {"the second item's text is not convertible", {text, {{kTEXTExternalFlavor}, {}}}, false},
      {"no items", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Owns the items; `pointers` merely refers to them, so this has to outlive the iterator.
    // Holding them by unique_ptr keeps the addresses steady while the vector grows.
    std::vector<std::unique_ptr<PMDataObject>> objects;
    std::vector<PMDataObject*> pointers;
    for (const Item& item : c.items) {
      objects.push_back(std::make_unique<PMDataObject>());
      for (PMFlavor flavor : item.offered) objects.back()->AddFlavor(flavor, "x");
      for (PMFlavor flavor : item.convertible) objects.back()->SetConvertible(flavor);
      pointers.push_back(objects.back().get());
    }
    const DataObjectIterator iterator(pointers);
    const DragDrop::DataExchangeResponse response = iterator.FlavorExistsWithPriorityInAllObjects(kTEXTExternalFlavor);
    EXPECT_EQ(response.CanDo() != kFalse, c.textInAll);
  }
}

}  // namespace
