// The EPS proxy stream forwards every stream operation to its inner stream,
// with the same arguments, and hands back the inner stream's results.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostIDs.h"
#include "links/ProxyFileReadStreamLazy.h"

namespace {

// Records each call (name and arguments) and answers with values a plain
// copy of the argument could not produce.
class RecordingStream final : public IPMStream {
 public:
  // Holds one entry per recorded call, oldest first. QueryInterface, AddRef and Release leave no
  // entry, so taking or dropping a reference does not disturb the comparisons.
  std::vector<std::string> calls;
  // Starts at 1 for the test's own hold on the object, and is mutable because AddRef and Release
  // are const.
  mutable int references = 1;

  // Hands out a counted pointer, so a caller that gets one owes a Release; any other interface ID
  // yields null and leaves the count alone.
  IPMUnknown* QueryInterface(PMIID iid) const override {
    if (iid != IID_IPMSTREAM) return nullptr;
    AddRef();
    return const_cast<RecordingStream*>(this);
  }
  void AddRef() const override { ++references; }
  // Only counts down and never deletes, because the tests keep these streams as a fixture member
  // or a local variable.
  void Release() const override { --references; }

  // The comma operator records the call first and then yields the answer; the other one-line
  // overrides with a result work the same way.
  bool16 IsReading() const override { return Note("IsReading"), kTrue; }
  bool16 IsWriting() const override { return Note("IsWriting"), kTrue; }
  StreamState GetStreamState() const override { return Note("GetStreamState"), kStreamStateEOF; }
  void SetStreamState(StreamState state) override { Note("SetStreamState " + std::to_string(state)); }
  // Reports one fewer than asked, so a proxy that returned the count itself would be caught: 8
  // gives 7, with 0xAB (171) in the first byte. The buffer needs at least one element.
  uint32 XferByte(uchar* buffer, uint32 count) override {
    Note("XferByte[] " + std::to_string(count));
    buffer[0] = 0xAB;
    return count - 1;
  }
  // The incoming value is noted before the assignment replaces it, so the record shows what the
  // proxy passed in, while the reference and the return value both carry the new one.
  uchar XferByte(uchar& value) override { return Note("XferByte " + std::to_string(value)), value = 0x5A; }
  int16 XferInt16(int16& value) override { return Note("XferInt16 " + std::to_string(value)), value = -1601; }
  int32 XferInt32(int32& value) override { return Note("XferInt32 " + std::to_string(value)), value = -320000; }
  // The answer does not fit in 32 bits, so a narrowing step on the way back would change it.
  int64 XferInt64(int64& value) override { return Note("XferInt64 " + std::to_string(value)), value = -64000000000; }
  bool16 XferBool(bool16& value) override { return Note("XferBool " + std::to_string(value)), value = kTrue; }
  uint32 XferInt16(int16* buffer, uint32 count) override { return Array("XferInt16[]", buffer, count); }
  uint32 XferInt32(int32* buffer, uint32 count) override { return Array("XferInt32[]", buffer, count); }
  uint32 XferInt64(int64* buffer, uint32 count) override { return Array("XferInt64[]", buffer, count); }
  uint32 XferBool(bool16* buffer, uint32 count) override { return Array("XferBool[]", buffer, count); }
  double XferReal(double& value) override { return Note("XferReal " + std::to_string(value)), value = 2.5; }
  UID XferReference(UID& value) override { return Note("XferReference " + std::to_string(value)), value = 4711; }
  uint64 Seek(int64 offset, SeekFrom from) override {
    return Note("Seek " + std::to_string(offset) + " " + std::to_string(from)), 777;
  }
  uint64 GetPosition() const override { return Note("GetPosition"), 123; }
  uint64 GetSize() const override { return Note("GetSize"), 456; }
  void SetEndOfStream() override { Note("SetEndOfStream"); }
  ErrorCode Open() override { return Note("Open"), 42; }
  bool16 IsOpen() const override { return Note("IsOpen"), kTrue; }
  void Flush() override { Note("Flush"); }
  void Close() override { Note("Close"); }

 private:
  // The const getters must record too and the list is not mutable, hence the cast.
  void Note(const std::string& call) const { const_cast<RecordingStream*>(this)->calls.push_back(call); }
  // Serves the four typed array overloads, which the name tells apart in the record. XferInt16
  // with a count of 4 notes "XferInt16[] 4", puts 9 in the first element and returns 3.
  template <class T>
  uint32 Array(const char* name, T* buffer, uint32 count) {
    Note(std::string(name) + " " + std::to_string(count));
    buffer[0] = static_cast<T>(9);
    return count - 1;
  }
};

class ProxyStreamForwardingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inner_.AddRef();  // the reference the proxy takes over
    proxy_.SetInnerStream(&inner_);
    // Drops anything recorded while the stream was being installed, so each test starts from an
    // empty list.
    inner_.calls.clear();
  }

  // Declared before the proxy and therefore destroyed after it, so the stream still exists while
  // the proxy is being torn down.
  RecordingStream inner_;
  ProxyFileReadStreamLazy proxy_{nullptr};
};

TEST_F(ProxyStreamForwardingTest, EveryOperationReachesTheInnerStreamWithItsResult) {
  struct Case {
    const char* call;  // what the inner stream must have recorded
    std::function<std::string(IPMStream&)> run;  // the proxy's answer, as text
    const char* answer;
  };
  // A uchar is promoted to int, so 0xAB reads "171" and not a character; a double gets six
  // decimals, so 2.5 reads "2.500000".
  auto text = [](auto value) { return std::to_string(value); };
  // In the XferInt16 row 7 goes in, the record reads "XferInt16 7", and -1601 comes back both as
  // the result and through the reference, giving "-1601:-1601". Operations without a result answer
  // "-".
  const Case cases[] = {
      {"IsReading", [&](IPMStream& s) { return text(s.IsReading()); }, "1"},
      {"IsWriting", [&](IPMStream& s) { return text(s.IsWriting()); }, "1"},
      {"GetStreamState", [&](IPMStream& s) { return text(s.GetStreamState()); }, "1"},
      {"SetStreamState 2", [&](IPMStream& s) { return s.SetStreamState(IPMStream::kStreamStateFailure), "-"; }, "-"},
      {"XferByte[] 8", [&](IPMStream& s) { uchar b[8] = {}; const auto r = s.XferByte(b, 8); return text(r) + ":" + text(b[0]); },
       "7:171"},
      {"XferByte 3", [&](IPMStream& s) { uchar v = 3; s.XferByte(v); return text(v); }, "90"},
      {"XferInt16 7", [&](IPMStream& s) { int16 v = 7; const auto r = s.XferInt16(v); return text(r) + ":" + text(v); },
       "-1601:-1601"},
      {"XferInt32 8", [&](IPMStream& s) { int32 v = 8; const auto r = s.XferInt32(v); return text(r) + ":" + text(v); },
       "-320000:-320000"},
      {"XferInt64 9", [&](IPMStream& s) { int64 v = 9; const auto r = s.XferInt64(v); return text(r) + ":" + text(v); },
       "-64000000000:-64000000000"},
      {"XferBool 0", [&](IPMStream& s) { bool16 v = kFalse; const auto r = s.XferBool(v); return text(r) + ":" + text(v); }, "1:1"},
      {"XferInt16[] 4", [&](IPMStream& s) { int16 b[4] = {}; const auto r = s.XferInt16(b, 4); return text(r) + ":" + text(b[0]); },
       "3:9"},
      {"XferInt32[] 5", [&](IPMStream& s) { int32 b[5] = {}; const auto r = s.XferInt32(b, 5); return text(r) + ":" + text(b[0]); },
       "4:9"},
      {"XferInt64[] 6", [&](IPMStream& s) { int64 b[6] = {}; const auto r = s.XferInt64(b, 6); return text(r) + ":" + text(b[0]); },
       "5:9"},
      {"XferBool[] 2", [&](IPMStream& s) { bool16 b[2] = {}; const auto r = s.XferBool(b, 2); return text(r) + ":" + text(b[0]); },
       "1:9"},
      {"XferReal 1.000000", [&](IPMStream& s) { double v = 1.0; const auto r = s.XferReal(v); return text(r) + ":" + text(v); },
       "2.500000:2.500000"},
      {"XferReference 12", [&](IPMStream& s) { UID v = 12; const auto r = s.XferReference(v); return text(r) + ":" + text(v); },
       "4711:4711"},
      {"Seek -5 2", [&](IPMStream& s) { return text(s.Seek(-5, IPMStream::kSeekFromEnd)); }, "777"},
      {"GetPosition", [&](IPMStream& s) { return text(s.GetPosition()); }, "123"},
      {"GetSize", [&](IPMStream& s) { return text(s.GetSize()); }, "456"},
      {"SetEndOfStream", [&](IPMStream& s) { return s.SetEndOfStream(), "-"; }, "-"},
      {"Open", [&](IPMStream& s) { return text(s.Open()); }, "42"},
      {"IsOpen", [&](IPMStream& s) { return text(s.IsOpen()); }, "1"},
      {"Flush", [&](IPMStream& s) { return s.Flush(), "-"; }, "-"},
      {"Close", [&](IPMStream& s) { return s.Close(), "-"; }, "-"},
  };
  for (const Case& c : cases) {
    inner_.calls.clear();
    EXPECT_EQ(c.run(proxy_), c.answer) << c.call;
    // Comparing with a one-element list fails on an additional inner call as well as on a missing
    // or altered one.
    EXPECT_EQ(inner_.calls, std::vector<std::string>{c.call}) << c.call;
  }
}

TEST_F(ProxyStreamForwardingTest, ReplacingTheInnerStreamReleasesTheEarlierOneOnce) {
  // One reference is the stream's own and one came from SetUp; 3 would mean that SetInnerStream
  // added another instead of taking over the caller's.
  EXPECT_EQ(inner_.references, 2);
  RecordingStream second;
  second.AddRef();
  proxy_.SetInnerStream(&second);
  EXPECT_EQ(inner_.references, 1);
  EXPECT_EQ(second.references, 2);
  proxy_.GetSize();
  // Still empty since SetUp, so neither the replacement nor the GetSize call reached the earlier
  // stream.
  EXPECT_TRUE(inner_.calls.empty());
  EXPECT_EQ(second.calls, std::vector<std::string>{"GetSize"});
  // The local stream dies before the fixture's proxy does, so the proxy must let go of it here or
  // keep a dangling pointer.
  proxy_.SetInnerStream(nullptr);
  EXPECT_EQ(second.references, 1);
}

// Uses no fixture, since SetUp would install an inner stream. Transfers and size come back as 0,
// the buffer keeps its first byte, and the state and Open report failure.
TEST(ProxyStreamWithoutInnerTest, FailsWithoutTouchingMemory) {
  ProxyFileReadStreamLazy proxy(nullptr);
  uchar buffer[4] = {1, 2, 3, 4};
  EXPECT_EQ(proxy.XferByte(buffer, 4), 0u);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(proxy.GetStreamState(), IPMStream::kStreamStateFailure);
  EXPECT_EQ(proxy.Open(), kFailure);
  EXPECT_EQ(proxy.GetSize(), 0u);
}

}  // namespace
