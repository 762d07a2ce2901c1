// The host's lazy file read stream: opened on first need, reads the file's
// bytes little-endian, reports where it stands, and says while it holds the
// file open.
#include <gtest/gtest.h>

#include <string>

#include "InterfacePtr.h"
#include "StreamUtil.h"
#include "vctest/TempFolder.h"

namespace {

// Runs the lazily opened read stream over real files in a temporary folder. The tests follow when
// the file is held open, comparing the stream's IsOpen with the per-file answer of StreamUtil, and
// how position and state change on short reads, seeks beyond the end and a missing file. Creating
// the stream and opening the file are separate steps, so a failure to open shows only on first
// use.
class LazyFileStreamTest : public ::testing::Test {
 protected:
  IDFile Write(const std::string& bytes) {
    IDFile file(folder_.writeFile("content.bin", bytes).string());
    return file;
  }
  vctest::TempFolder folder_;
};

TEST_F(LazyFileStreamTest, OpensOnlyWhenFirstNeededAndClosesWithTheStream) {
  const IDFile file = Write(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9));
  InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamReadLazy(file));
  ASSERT_TRUE(stream);
  EXPECT_FALSE(stream->IsOpen());
  EXPECT_FALSE(StreamUtil::IsFileStreamOpen(file));
  int32 value = 0;
  // The bytes 01 02 03 04 are read lowest first, giving 0x04030201.
  EXPECT_EQ(stream->XferInt32(value), 0x04030201);
  EXPECT_TRUE(stream->IsOpen());
  EXPECT_TRUE(StreamUtil::IsFileStreamOpen(file));
  EXPECT_EQ(stream->GetPosition(), 4u);
  EXPECT_EQ(stream->GetSize(), 9u);
  stream->Close();
  EXPECT_FALSE(StreamUtil::IsFileStreamOpen(file));
  // Used again after Close, it opens the file again where it stood.
  int16 next = 0;
  // Offsets 4 and 5 hold 05 06, so 0x0605 proves that the position outlived Close; starting over
  // would give 0x0201.
  EXPECT_EQ(stream->XferInt16(next), 0x0605);
  // The read above opened the file again, so here the release alone has to close it.
  stream.reset();
  EXPECT_FALSE(StreamUtil::IsFileStreamOpen(file));
}

TEST_F(LazyFileStreamTest, AShortReadEndsInEndOfFileAndLeavesTheValue) {
  InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamReadLazy(Write("abc")));
  int64 value = 99;
  // Eight bytes are wanted and three exist, so nothing is stored, not even the part that was
  // there.
  stream->XferInt64(value);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(stream->GetStreamState(), IPMStream::kStreamStateEOF);
  // Reading works again after this, so a seek has to bring the stream out of its end-of-file
  // state.
  EXPECT_EQ(stream->Seek(1, IPMStream::kSeekFromStart), 1u);
  uchar bytes[2] = {};
  EXPECT_EQ(stream->XferByte(bytes, 2), 2u);
  EXPECT_EQ(bytes[1], 'c');
  // Offset 10 lies beyond the three bytes: the position stops at 3 and the state turns to failure.
  EXPECT_EQ(stream->Seek(10, IPMStream::kSeekFromStart), 3u);
  EXPECT_EQ(stream->GetStreamState(), IPMStream::kStreamStateFailure);
}

TEST_F(LazyFileStreamTest, AMissingFileFailsOnFirstUseNotAtCreation) {
  IDFile missing(folder_.child("missing.bin"));
  InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamReadLazy(missing));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Open(), kFailure);
  uchar byte = 7;
  stream->XferByte(byte);
  EXPECT_EQ(byte, 7);
  EXPECT_EQ(stream->GetStreamState(), IPMStream::kStreamStateFailure);
  EXPECT_FALSE(StreamUtil::IsFileStreamOpen(missing));
}

TEST_F(LazyFileStreamTest, OnlyReadingIsOffered) {
  // Refusal shows at creation as a null pointer, unlike a missing file, which still gets a stream.
  EXPECT_EQ(StreamUtil::CreateFileStreamReadLazy(Write("x"), 2), nullptr);
  EXPECT_EQ(StreamUtil::CreateFileStreamReadLazy(IDFile()), nullptr);
}

}  // namespace
