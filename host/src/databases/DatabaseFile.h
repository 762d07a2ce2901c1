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

#include <string>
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
// Finish. `sizeHint` is the size expected (a buffer reserved up front).
class DatabaseFileWriter {
 public:
  DatabaseFileWriter(uint16 version, DatabaseKind kind, UID root, UID next, std::size_t objectCount,
                     std::size_t sizeHint = 0);
  void BeginObject(UID uid, ClassID classID, std::size_t slotCount);
  void AddSlot(PMIID iid, ImplementationID implementation, const std::string& bytes);
  // The file's bytes, with their checksum.
  std::string Finish();

 private:
  std::string out_;
};
// False with `error` saying what is wrong: not our format, another version,
// damaged (checksum), or inconsistent (a count or length past the end, a
// duplicate or zero UID, a root that is not an object).
bool DecodeDatabaseImage(const std::string& bytes, DatabaseImage& image, std::string& error);

}  // namespace host
