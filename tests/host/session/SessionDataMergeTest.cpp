// Session data written back by one of several sessions: only the values it
// changed go into what is on disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/SessionDataMerge.h"

namespace {

using host::DatabaseImage;
using host::StoredObject;
using host::StoredSlot;

constexpr uint32 kWorkspace = 0xF00001;
constexpr uint32 kValues = 0xF00002;
constexpr uint32 kOther = 0xF00003;

StoredSlot Slot(uint32 iid, const std::string& bytes) { return StoredSlot{PMIID{iid}, ImplementationID{iid + 0x100}, bytes}; }

StoredObject Object(UID uid, uint32 classID, std::vector<StoredSlot> slots) {
  return StoredObject{uid, ClassID{classID}, std::move(slots)};
}

DatabaseImage Image(std::vector<StoredObject> objects, UID next = 10) {
  DatabaseImage image;
  image.kind = host::DatabaseKind::kSessionData;
  image.root = 1;
  image.next = next;
  image.objects = std::move(objects);
  return image;
}

// The bytes of slot `iid` of object `uid`; "(none)" when it is not there.
std::string ValueOf(const DatabaseImage& image, UID uid, uint32 iid) {
  for (const StoredObject& object : image.objects) {
    if (object.uid != uid) continue;
    for (const StoredSlot& slot : object.slots) {
      if (slot.iid.Get() == iid) return slot.bytes;
    }
  }
  return "(none)";
}

std::vector<UID> UIDsOf(const DatabaseImage& image) {
  std::vector<UID> uids;
  for (const StoredObject& object : image.objects) uids.push_back(object.uid);
  return uids;
}

// The values as this session read them: a token (1), a refresh token (2),
// a preference (3).
DatabaseImage Base() {
  return Image({Object(1, kWorkspace, {Slot(3, "pref:low")}), Object(2, kValues, {Slot(1, "token:a"), Slot(2, "refresh:a")})});
}

TEST(SessionDataMergeTest, EachSideKeepsWhatItChanged) {
  struct Case {
    const char* what;
    DatabaseImage ours;
    DatabaseImage disk;
    std::string token;
    std::string refresh;
    std::string preference;
  };
  const std::vector<Case> cases{
      {"nothing changed anywhere", Base(), Base(), "token:a", "refresh:a", "pref:low"},
      {"another session set the token; we set the preference",
       Image({Object(1, kWorkspace, {Slot(3, "pref:high")}), Object(2, kValues, {Slot(1, "token:a"), Slot(2, "refresh:a")})}),
       Image({Object(1, kWorkspace, {Slot(3, "pref:low")}), Object(2, kValues, {Slot(1, "token:b"), Slot(2, "refresh:b")})}),
       "token:b", "refresh:b", "pref:high"},
      {"we renewed the tokens; another set the preference",
       Image({Object(1, kWorkspace, {Slot(3, "pref:low")}), Object(2, kValues, {Slot(1, "token:c"), Slot(2, "refresh:c")})}),
       Image({Object(1, kWorkspace, {Slot(3, "pref:high")}), Object(2, kValues, {Slot(1, "token:a"), Slot(2, "refresh:a")})}),
       "token:c", "refresh:c", "pref:high"},
      {"both set the token: ours, written later, wins",
       Image({Object(1, kWorkspace, {Slot(3, "pref:low")}), Object(2, kValues, {Slot(1, "token:ours"), Slot(2, "refresh:a")})}),
       Image({Object(1, kWorkspace, {Slot(3, "pref:low")}), Object(2, kValues, {Slot(1, "token:theirs"), Slot(2, "refresh:a")})}),
       "token:ours", "refresh:a", "pref:low"},
      {"set back to what it was read as: theirs stays",
       Base(),
       Image({Object(1, kWorkspace, {Slot(3, "pref:high")}), Object(2, kValues, {Slot(1, "token:a"), Slot(2, "refresh:a")})}),
       "token:a", "refresh:a", "pref:high"},
  };
  for (const Case& testCase : cases) {
    const DatabaseImage merged = host::MergeSessionData(Base(), testCase.ours, testCase.disk);
    EXPECT_EQ(ValueOf(merged, 2, 1), testCase.token) << testCase.what;
    EXPECT_EQ(ValueOf(merged, 2, 2), testCase.refresh) << testCase.what;
    EXPECT_EQ(ValueOf(merged, 1, 3), testCase.preference) << testCase.what;
  }
}

TEST(SessionDataMergeTest, ObjectsMadeAndDeletedOnEitherSide) {
  // We made object 5 and deleted nothing; another session made object 6
  // (and took UIDs up to 12) and deleted object 2, which we left unchanged.
  DatabaseImage ours = Base();
  ours.objects.push_back(Object(5, kOther, {Slot(4, "ours")}));
  ours.next = 6;
  DatabaseImage disk = Image({Object(1, kWorkspace, {Slot(3, "pref:low")}), Object(6, kOther, {Slot(4, "theirs")})}, 12);
  DatabaseImage merged = host::MergeSessionData(Base(), ours, disk);
  EXPECT_EQ(UIDsOf(merged), (std::vector<UID>{1, 5, 6}));
  EXPECT_EQ(merged.next, 12u);
  EXPECT_EQ(ValueOf(merged, 5, 4), "ours");
  EXPECT_EQ(ValueOf(merged, 6, 4), "theirs");

  // An object we deleted stays deleted, whatever the other session did to it;
  // one the other deleted but we changed comes back with our change.
  ours = Image({Object(1, kWorkspace, {Slot(3, "pref:high")})});
  disk = Image({Object(2, kValues, {Slot(1, "token:b"), Slot(2, "refresh:b")})});
  merged = host::MergeSessionData(Base(), ours, disk);
  EXPECT_EQ(UIDsOf(merged), (std::vector<UID>{1}));
  EXPECT_EQ(ValueOf(merged, 1, 3), "pref:high");
}

TEST(SessionDataMergeTest, ASlotOnlyTheDiskHasIsKept) {
  // Written by a plug-in this session did not load.
  DatabaseImage disk = Base();
  disk.objects[1].slots.push_back(Slot(9, "from another plug-in"));
  const DatabaseImage merged = host::MergeSessionData(Base(), Base(), disk);
  EXPECT_EQ(ValueOf(merged, 2, 9), "from another plug-in");
}

}  // namespace
