// The file format of databases (session data and documents).
//
//   "VCDB"                      4 bytes, magic
//   format version              uint16 (1)
//   kind                        uint16 (1 session data, 2 document)
//   root UID, next UID          uint32 each
//   object count                uint32
//   per object:  UID, class ID, slot count          uint32 each
//     per slot:  interface ID, implementation ID, byte count   uint32 each,
//                then that many bytes: the implementation's ReadWrite output
//   checksum                    32 bytes, BLAKE2b of everything before it
//
// All numbers are little-endian. Slots of implementations that no loaded
// plug-in provides are kept as bytes and written back unchanged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PMTypes.h"

namespace host {

// 2: a link keeps the stamp of the resource state its content came from.
// 3: documents have layers (page items live on spread layers, no longer on
//    pages), and the document interface has its own number (IID_IDOCUMENT).
inline constexpr uint16 kDatabaseFormatVersion = 3;
// Version 1 differs from 2 only in the link's data, which its reader
// recognises. Files before version 3 still open: their document interface's
// slot is read under its new number (RenumberedInterface) and the layout tree
// is rebuilt with layers when the document opens (LayoutTree::UpgradeToLayers).
// Every file is written in the newest version.
inline constexpr uint16 kOldestReadableDatabaseFormatVersion = 1;
// The first version whose layout tree has layers.
inline constexpr uint16 kFirstLayeredDatabaseFormatVersion = 3;

// The number interface `stored` has now, for a slot written in file format
// `version`; `stored` itself when it was not renumbered since.
PMIID RenumberedInterface(PMIID stored, uint16 version);
enum class DatabaseKind : uint16 { kSessionData = 1, kDocument = 2 };

struct StoredSlot {
  PMIID iid;
  ImplementationID implementation;
  std::string bytes;
};

struct StoredObject {
  UID uid = kInvalidUID;
  ClassID classID;
  std::vector<StoredSlot> slots;
};

struct DatabaseImage {
  uint16 version = kDatabaseFormatVersion;
  DatabaseKind kind = DatabaseKind::kDocument;
  UID root = kInvalidUID;
  UID next = 1;
  std::vector<StoredObject> objects;
};

std::string EncodeDatabaseImage(const DatabaseImage& image);

// Writes the bytes EncodeDatabaseImage writes, one object after another,
// without an image of the whole database first: the header, then for each
// of `objectCount` objects BeginObject and as many AddSlot as it said, then
// Finish. Without a sink the bytes are kept whole (`sizeHint` reserved up
// front) and Finish returns them; with one, they go to the sink a piece at a
// time, the checksum computed along the way, and Finish returns nothing: a
// large document is never held twice, nor read again for its checksum.
class DatabaseFileWriter {
 public:
  // Takes the next bytes; false stops the writing (Finish then says false).
  using Sink = std::function<bool(std::string_view)>;
  DatabaseFileWriter(uint16 version, DatabaseKind kind, UID root, UID next, std::size_t objectCount,
                     std::size_t sizeHint = 0, Sink sink = {});
  ~DatabaseFileWriter();
  DatabaseFileWriter(const DatabaseFileWriter&) = delete;
  DatabaseFileWriter& operator=(const DatabaseFileWriter&) = delete;
  void BeginObject(UID uid, ClassID classID, std::size_t slotCount);
  void AddSlot(PMIID iid, ImplementationID implementation, const std::string& bytes);
  // The file's bytes with their checksum (without a sink); with one, the
  // checksum is passed on as well and `bytes` is left empty. False when the
  // sink refused bytes.
  bool Finish(std::string& bytes);

 private:
  // Passes what is buffered to the sink once it is large enough (`all`:
  // whatever there is), hashing it first.
  void Pass(bool all);

  std::string out_;
  Sink sink_;
  bool failed_ = false;
  struct HashState;
  std::unique_ptr<HashState> hash_;  // with a sink only
};

// False with `error` saying what is wrong: not our format, another version,
// damaged (checksum), or inconsistent (a count or length past the end, a
// duplicate or zero UID, a root that is not an object).
bool DecodeDatabaseImage(const std::string& bytes, DatabaseImage& image, std::string& error);

}  // namespace host
