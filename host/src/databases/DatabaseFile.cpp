/*
 * Turns a database image into the bytes of a database file and back. A file is a 20-byte header,
 * the objects with their slots, and a 32-byte BLAKE2b checksum over all that precedes it, with
 * numbers stored lowest byte first. DatabaseFileWriter collects this in one buffer or, given a
 * sink, hashes it and hands it on in pieces; it needs BeginObject for each object, then as many
 * AddSlot calls as announced, and Finish once at the end. DecodeDatabaseImage verifies the
 * checksum before it interprets any field after the magic.
 */
#include "databases/DatabaseFile.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include <sodium.h>

#include "HostIDs.h"

namespace host {
namespace {

constexpr char kMagic[4] = {'V', 'C', 'D', 'B'};
constexpr std::size_t kChecksumSize = 32;
// Magic, version, kind, root, next UID and object count: 20 bytes. With the checksum, the smallest
// possible file has 52.
constexpr std::size_t kHeaderSize = 4 + 2 + 2 + 4 + 4 + 4;

// Writes the lowest byte first: 0x0102 in two bytes becomes 02 01. Bytes of `value` above `size`
// are dropped, so the value must fit.
void AppendScalar(std::string& out, uint64 value, std::size_t size) {
  for (std::size_t index = 0; index < size; ++index) out.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
}

std::string Checksum(const char* data, std::size_t size) {
  // libsodium is to be started before its first use, by writer and reader
  // alike. BLAKE2b does not depend on the outcome: without the start it runs
  // its portable implementation.
  [[maybe_unused]] static const int started = sodium_init();
  unsigned char digest[kChecksumSize];
  // No key and a 32-byte digest, the same settings as the piecewise hash in DatabaseFileWriter.
  // They must stay equal, because the decoder checks files from both ways of writing with this
  // function.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data), size, nullptr, 0);
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

// Reads little-endian numbers from a bounded buffer; every read says whether
// the bytes were there.
class Reader {
 public:
  Reader(const char* data, std::size_t size) : data_(data), size_(size) {}
  bool Read(uint64& value, std::size_t bytes) {
    // position_ never exceeds size_, so the subtraction cannot wrap, whereas adding a huge count
    // to position_ could. A failed read changes neither the position nor `value`.
    if (size_ - position_ < bytes) return false;
    value = 0;
    for (std::size_t index = 0; index < bytes; ++index)
      value |= static_cast<uint64>(static_cast<unsigned char>(data_[position_ + index])) << (8 * index);
    position_ += bytes;
    return true;
  }
  bool Read32(uint32& value) {
    uint64 wide = 0;
    if (!Read(wide, 4)) return false;
    value = static_cast<uint32>(wide);
    return true;
  }
  bool ReadBytes(std::string& out, std::size_t count) {
    // Checked before the string is filled, so a false length in a file cannot cause an allocation
    // larger than the file.
    if (size_ - position_ < count) return false;
    out.assign(data_ + position_, count);
    position_ += count;
    return true;
  }
  std::size_t Remaining() const { return size_ - position_; }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace

PMIID RenumberedInterface(PMIID stored, uint16 version) {
  // The document interface was numbered in the host's own block before it
  // took the number plug-ins know it by.
  constexpr PMIID kOldDocumentIID{0xF0000C};
  // Only files older than the layered format are translated; in later ones the same number is left
  // as it stands.
  if (version < kFirstLayeredDatabaseFormatVersion && stored == kOldDocumentIID) return IID_IDOCUMENT;
  return stored;
}

// What is handed to a sink at a time: small enough to stay in the processor's
// cache between being written here, hashed and copied to the file.
constexpr std::size_t kSinkPieceSize = std::size_t{1} << 18;

// Defined here, so the header can do with a declaration and need not know libsodium's types.
struct DatabaseFileWriter::HashState {
  crypto_generichash_state state;
};

DatabaseFileWriter::DatabaseFileWriter(uint16 version, DatabaseKind kind, UID root, UID next, std::size_t objectCount,
                                       std::size_t sizeHint, Sink sink)
    : sink_(std::move(sink)) {
  if (sink_) {
    [[maybe_unused]] static const int started = sodium_init();
    hash_ = std::make_unique<HashState>();
    crypto_generichash_init(&hash_->state, nullptr, 0, kChecksumSize);
    // A piece is handed on only after the slot that fills it, so the buffer runs somewhat past the
    // piece size; the extra room covers small slots, and a large one makes it grow.
    out_.reserve(kSinkPieceSize + 4096);
  } else {
    out_.reserve(std::max(sizeHint, kHeaderSize + kChecksumSize));
  }
  out_.append(kMagic, sizeof kMagic);
  AppendScalar(out_, version, 2);
  AppendScalar(out_, static_cast<uint16>(kind), 2);
  AppendScalar(out_, root, 4);
  AppendScalar(out_, next, 4);
  // The count is written ahead of the objects and cannot be corrected later, so the caller must
  // then begin exactly this many.
  AppendScalar(out_, objectCount, 4);
}

// Stands here because destroying hash_ needs the complete HashState.
DatabaseFileWriter::~DatabaseFileWriter() = default;

void DatabaseFileWriter::Pass(bool all) {
  // Without a sink nothing is passed on and the buffer keeps the whole file. With one, a buffer of
  // 262,100 bytes waits, and after a further 200 it goes out whole.
  if (!sink_ || (!all && out_.size() < kSinkPieceSize)) return;
  crypto_generichash_update(&hash_->state, reinterpret_cast<const unsigned char*>(out_.data()), out_.size());
  // After the first failure the sink is not called again; the buffer is still emptied, so memory
  // stays bounded until Finish reports the failure.
  if (!failed_ && !sink_(out_)) failed_ = true;
  out_.clear();
}

// Does not pass the buffer on, so the heads of objects without slots wait there for the next
// AddSlot or for Finish.
void DatabaseFileWriter::BeginObject(UID uid, ClassID classID, std::size_t slotCount) {
  AppendScalar(out_, uid, 4);
  AppendScalar(out_, classID.Get(), 4);
  AppendScalar(out_, slotCount, 4);
}

void DatabaseFileWriter::AddSlot(PMIID iid, ImplementationID implementation, const std::string& bytes) {
  AppendScalar(out_, iid.Get(), 4);
  AppendScalar(out_, implementation.Get(), 4);
  AppendScalar(out_, bytes.size(), 4);
  out_ += bytes;
  Pass(false);
}

bool DatabaseFileWriter::Finish(std::string& bytes) {
  bytes.clear();
  if (!sink_) {
    // The digest is computed before it is appended, so it covers the header and objects but not
    // itself.
    out_ += Checksum(out_.data(), out_.size());
    bytes = std::move(out_);
    return true;
  }
  // The rest has to be hashed and sent before the hash is closed. The digest then goes straight to
  // the sink, as it is not part of what it covers.
  Pass(true);
  unsigned char digest[kChecksumSize];
  crypto_generichash_final(&hash_->state, digest, sizeof digest);
  out_.assign(reinterpret_cast<const char*>(digest), sizeof digest);
  if (!failed_ && !sink_(out_)) failed_ = true;
  out_.clear();
  return !failed_;
}

std::string EncodeDatabaseImage(const DatabaseImage& image) {
  // The size is known before writing: a large document is not copied again
  // each time the text outgrows its buffer.
  std::size_t size = kHeaderSize + kChecksumSize;
  for (const StoredObject& object : image.objects) {
    // An object's head and a slot's head are three 4-byte numbers each. One object with one slot
    // of 5 bytes gives 52 + 12 + 12 + 5 = 81.
    size += 12;
    for (const StoredSlot& slot : object.slots) size += 12 + slot.bytes.size();
  }
  DatabaseFileWriter writer(image.version, image.kind, image.root, image.next, image.objects.size(), size);
  for (const StoredObject& object : image.objects) {
    writer.BeginObject(object.uid, object.classID, object.slots.size());
    for (const StoredSlot& slot : object.slots) writer.AddSlot(slot.iid, slot.implementation, slot.bytes);
  }
  std::string bytes;
  // The result needs no check: without a sink, Finish has nothing that can fail.
  writer.Finish(bytes);
  return bytes;
}

bool DecodeDatabaseImage(const std::string& bytes, DatabaseImage& image, std::string& error) {
  if (bytes.empty()) {
    error = "the file is empty (not a host database file)";
    return false;
  }
  // The size test comes first: it keeps the comparison within the data and the subtraction below
  // from wrapping.
  if (bytes.size() < kHeaderSize + kChecksumSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a host database file";
    return false;
  }
  const std::size_t bodySize = bytes.size() - kChecksumSize;
  if (Checksum(bytes.data(), bodySize) != bytes.substr(bodySize)) {
    error = "the file is damaged (checksum mismatch)";
    return false;
  }
  // Covers the body after the magic and stops before the checksum, so no field can be read out of
  // the digest.
  Reader reader(bytes.data() + sizeof kMagic, bodySize - sizeof kMagic);
  uint64 version = 0;
  uint64 kind = 0;
  uint32 objectCount = 0;
  // These two results can go unchecked: the size test above leaves at least 16 bytes here.
  reader.Read(version, 2);
  reader.Read(kind, 2);
  if (version > kDatabaseFormatVersion) {
    error = "unsupported format version " + std::to_string(version) + ", newer than this host reads (up to " +
            std::to_string(kDatabaseFormatVersion) + "): written by a newer vchost";
    return false;
  }
  if (version < kOldestReadableDatabaseFormatVersion) {
    error = "unsupported format version " + std::to_string(version);
    return false;
  }
  if (kind != static_cast<uint16>(DatabaseKind::kSessionData) && kind != static_cast<uint16>(DatabaseKind::kDocument)) {
    error = "unknown database kind " + std::to_string(kind);
    return false;
  }
  DatabaseImage decoded;
  decoded.version = static_cast<uint16>(version);
  decoded.kind = static_cast<DatabaseKind>(kind);
  if (!reader.Read32(decoded.root) || !reader.Read32(decoded.next) || !reader.Read32(objectCount)) {
    error = "truncated header";
    return false;
  }
  // NewUID cannot hand out either value, so such a database could never get another object.
  if (decoded.next == kInvalidUID || decoded.next == 0xFFFFFFFFu) {
    error = "invalid next UID " + std::to_string(decoded.next);
    return false;
  }
  // Each object takes at least 12 bytes, which bounds the count before anything is reserved.
  if (objectCount > reader.Remaining() / 12) {
    error = "object count " + std::to_string(objectCount) + " exceeds the file";
    return false;
  }
  std::unordered_set<UID> seen;
  seen.reserve(objectCount);
  for (uint32 index = 0; index < objectCount; ++index) {
    StoredObject object;
    uint32 classID = 0;
    uint32 slotCount = 0;
    if (!reader.Read32(object.uid) || !reader.Read32(classID) || !reader.Read32(slotCount)) {
      error = "truncated object table";
      return false;
    }
    // UIDs must be below the next one to hand out, or NewUID would run into an existing object:
    // with next 8, only 1 to 7 are valid.
    if (object.uid == kInvalidUID || !seen.insert(object.uid).second || object.uid >= decoded.next) {
      error = "invalid or duplicate object UID " + std::to_string(object.uid);
      return false;
    }
    // Only an upper bound, as the remaining bytes also hold slot data and later objects: 120 bytes
    // left allow at most 10 slots. A count that passes but is still too high ends as a truncated
    // slot below.
    if (slotCount > reader.Remaining() / 12) {
      error = "object " + std::to_string(object.uid) + ": slot count exceeds the file";
      return false;
    }
    object.classID = ClassID{classID};
    for (uint32 slotIndex = 0; slotIndex < slotCount; ++slotIndex) {
      uint32 iid = 0;
      uint32 implementation = 0;
      uint32 length = 0;
      StoredSlot slot;
      if (!reader.Read32(iid) || !reader.Read32(implementation) || !reader.Read32(length) ||
          !reader.ReadBytes(slot.bytes, length)) {
        error = "object " + std::to_string(object.uid) + ": truncated slot";
        return false;
      }
      slot.iid = PMIID{iid};
      slot.implementation = ImplementationID{implementation};
      object.slots.push_back(std::move(slot));
    }
    decoded.objects.push_back(std::move(object));
  }
  // Leftover bytes mean that the counts do not describe the whole body, so the file is refused
  // rather than read in part.
  if (reader.Remaining() != 0) {
    error = "unexpected bytes after the object table";
    return false;
  }
  // A database may have no root, but a root that is named must be among its objects.
  if (decoded.root != kInvalidUID && seen.count(decoded.root) == 0) {
    error = "the root object is missing";
    return false;
  }
  // Assigned only after every check, so a failed decode leaves the caller's image untouched.
  image = std::move(decoded);
  return true;
}

}  // namespace host
