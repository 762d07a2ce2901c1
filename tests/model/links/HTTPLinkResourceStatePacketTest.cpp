// The state packet's setters: a flag is raised only by a differing value,
// and only the flag of the value that changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "links/HTTPLinkResourceStatePacket.h"

namespace {

using Packet = HTTPLinkResourceStatePacket;
using Change = Packet::Change;

// Puts each setter of the state packet through the same sequence by means of a table of small
// functions, then checks defaults, the refresh failure and copying in separate tests. A row knows
// its flag, two differing values and how to read the second one back. The parameterised test
// stores the first value, clears the flags, repeats that value, stores the second and returns to
// the first. ClearChanges has to come before each judgement, since flags stay raised until then.
struct SetterCase {
  std::string name;
  Change flag;
  // Stores the value the packet starts with, then a differing one.
  std::function<bool(Packet&)> setStart;
  std::function<bool(Packet&)> setOther;
  // Reads the value back through the getter, so a setter that raises its flag without storing
  // anything fails too.
  std::function<bool(const Packet&)> holdsOther;
};

URI MakeURI(const char* text) { return URI(WideString(text)); }

// Many pairs differ as little as possible: "r1" and "r1 " by a trailing space, the low URLs by the
// case of one letter, the resource URIs by an empty query, the sizes 1024 and 1025 by one. A
// setter that trims, folds case or normalises before it compares would miss the change.
// Unauthorized goes from true to false, so lowering a mark counts as a change as well. The names
// become parts of test names and must stay unique, made of letters, digits or underscores.
const SetterCase kSetterCases[] = {
    {"AccessToken", Change::kAccessToken, [](Packet& p) { return p.SetAccessToken("a1"); },
     [](Packet& p) { return p.SetAccessToken("a2"); }, [](const Packet& p) { return p.GetAccessToken() == "a2"; }},
    {"RefreshToken", Change::kRefreshToken, [](Packet& p) { return p.SetRefreshToken("r1"); },
     [](Packet& p) { return p.SetRefreshToken("r1 "); }, [](const Packet& p) { return p.GetRefreshToken() == "r1 "; }},
    {"ResourceURI", Change::kResourceURI, [](Packet& p) { return p.SetResourceURI(MakeURI("https://h/a")); },
     [](Packet& p) { return p.SetResourceURI(MakeURI("https://h/a?")); },
     [](const Packet& p) { return p.GetResourceURI() == MakeURI("https://h/a?"); }},
    {"HighURL", Change::kHighURL, [](Packet& p) { return p.SetHighURL("https://h/1"); },
     [](Packet& p) { return p.SetHighURL("https://h/2"); }, [](const Packet& p) { return p.GetHighURL() == "https://h/2"; }},
    {"LowURL", Change::kLowURL, [](Packet& p) { return p.SetLowURL("https://h/l"); },
     [](Packet& p) { return p.SetLowURL("https://h/L"); }, [](const Packet& p) { return p.GetLowURL() == "https://h/L"; }},
    {"Name", Change::kName, [](Packet& p) { return p.SetName(WideString("a.jpg")); },
     [](Packet& p) { return p.SetName(WideString("b.jpg")); },
     [](const Packet& p) { return p.GetName() == WideString("b.jpg"); }},
    {"State", Change::kState, [](Packet& p) { return p.SetState(0); }, [](Packet& p) { return p.SetState(2); },
     [](const Packet& p) { return p.GetState() == 2; }},
    {"Unauthenticated", Change::kUnauthenticated, [](Packet& p) { return p.SetUnauthenticated(false); },
     [](Packet& p) { return p.SetUnauthenticated(true); }, [](const Packet& p) { return p.IsUnauthenticated(); }},
    {"Unauthorized", Change::kUnauthorized, [](Packet& p) { return p.SetUnauthorized(true); },
     [](Packet& p) { return p.SetUnauthorized(false); }, [](const Packet& p) { return !p.IsUnauthorized(); }},
    {"Stamp", Change::kStamp, [](Packet& p) { return p.SetStamp(WideString("http web 1 2")); },
     [](Packet& p) { return p.SetStamp(WideString("http web 1 3")); },
     [](const Packet& p) { return p.GetStamp() == WideString("http web 1 3"); }},
    {"ModificationTime", Change::kModificationTime, [](Packet& p) { return p.SetModificationTime(IDTime(5)); },
     [](Packet& p) { return p.SetModificationTime(IDTime(6)); },
     [](const Packet& p) { return p.GetModificationTime() == IDTime(6); }},
    {"Size", Change::kSize, [](Packet& p) { return p.SetSize(1024); }, [](Packet& p) { return p.SetSize(1025); },
     [](const Packet& p) { return p.GetSize() == 1025; }},
};

class PacketSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(PacketSetterTest, EqualValueKeepsFlagsDifferentValueRaisesOnlyItsOwn) {
  const SetterCase& testCase = GetParam();
  Packet packet;
  // The result is not checked, because the starting value may equal the default:
  // SetUnauthenticated(false) changes nothing on a new packet.
  testCase.setStart(packet);
  packet.ClearChanges();

  EXPECT_FALSE(testCase.setStart(packet)) << "the same value again";
  EXPECT_FALSE(packet.HasAnyChange());

  EXPECT_TRUE(testCase.setOther(packet));
  EXPECT_TRUE(testCase.holdsOther(packet));
  // Walks through all flags by number, which relies on the Change values running from 0 to
  // kChangeCount - 1. A flag without a row of its own is thereby still checked to stay down.
  for (std::size_t index = 0; index < Packet::kChangeCount; ++index) {
    Change flag = static_cast<Change>(index);
    EXPECT_EQ(packet.HasChanged(flag), flag == testCase.flag) << "flag " << index;
  }

  // Setting the starting value back is another change; the flag stays raised.
  EXPECT_TRUE(testCase.setStart(packet));
  EXPECT_TRUE(packet.HasChanged(testCase.flag));
}

// Names each instance after its row, so a failure shows "Stamp" or "Size" instead of an index.
INSTANTIATE_TEST_SUITE_P(Setters, PacketSetterTest, ::testing::ValuesIn(kSetterCases),
                         [](const ::testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST(PacketTest, StartsWithoutChangesAndWithTheCheckDefaults) {
  Packet packet;
  EXPECT_FALSE(packet.HasAnyChange());
  EXPECT_FALSE(packet.synchronous);
  EXPECT_TRUE(packet.notifyObservers);
  EXPECT_TRUE(packet.isHighResolution);
  EXPECT_TRUE(packet.verifyCertificate);
  EXPECT_FALSE(packet.IsUnauthenticated());
  EXPECT_FALSE(packet.IsUnauthorized());
}

TEST(PacketTest, RefreshFailureIsItsOwnFlag) {
  Packet packet;
  // The failure has no value beside its flag, so ClearChanges forgets the failure itself. Code
  // that needs to know of it must ask before clearing.
  packet.RaiseTokenRefreshFailed();
  EXPECT_TRUE(packet.TokenRefreshFailed());
  EXPECT_TRUE(packet.HasChanged(Change::kTokenRefreshFailed));
  EXPECT_FALSE(packet.HasChanged(Change::kAccessToken));
  packet.ClearChanges();
  EXPECT_FALSE(packet.TokenRefreshFailed());
}

TEST(PacketTest, CopiesOwnTheirValues) {
  Packet original;
  original.SetAccessToken("token");
  original.accountURL = "https://acct.example.net/";
  // Copied after the token was set, so the copy takes the raised flag along with the value; the
  // later change to the original must not reach it.
  Packet copy = original;
  original.SetAccessToken("other");
  EXPECT_EQ(copy.GetAccessToken(), "token");
  EXPECT_EQ(copy.accountURL, "https://acct.example.net/");
  EXPECT_TRUE(copy.HasChanged(Change::kAccessToken));
}

}  // namespace
