// The host's database: persistent objects by UID, loaded from and saved to
// one file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "objectmodel/Boss.h"
#include "databases/DatabaseFile.h"
#include "databases/ObjectLifecycleObserver.h"
#include "IDataBase.h"

class AtomicFileWriter;

namespace host {

class ObjectRegistry;

// Database files are read whole; anything larger is refused before reading.
inline constexpr std::uintmax_t kMaximumDatabaseFileSize = std::uintmax_t{1} << 30;

// Reads and decodes the database file at `path`: a regular file of at most
// kMaximumDatabaseFileSize bytes, in our format, undamaged, holding a database
// of `kind`. False with `error` naming the file otherwise.
bool ReadDatabaseImage(const std::string& path, DatabaseKind kind, DatabaseImage& image, std::string& error);

// Owns one reference to each of its bosses and releases them when it closes.
// Main thread only.
class Database final : public IDataBase {
 public:
  Database(const ObjectRegistry& registry, DatabaseKind kind, std::string name);
  ~Database() override;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Reads `path`; null with `error` set when the file is missing, not ours or
  // damaged, or an implementation cannot read its part. The file is not touched.
  static std::unique_ptr<Database> Load(const ObjectRegistry& registry, DatabaseKind kind, const std::string& path,
                                        std::string name, std::string& error);
  // Writes the whole database to `path` through a temporary file and a rename,
  // so a failed save leaves the previous file as it was. A symbolic link is
  // followed to its file; a target that is not a regular file is refused.
  bool Save(const std::string& path, std::string& error);
  // Writes `image` to `path` as Save does; the database behind it is not
  // touched (nor marked saved).
  static bool WriteImage(const std::string& path, const DatabaseImage& image, std::string& error);
  // What a save would write now.
  DatabaseImage ToImage() const;

  IPMUnknown* Instantiate(UID uid, PMIID iid) override;
  UID GetRootUID() const override { return root_; }
  ClassID GetClass(UID uid) const override;
  bool16 IsValidUID(UID uid) const override;
  UID NewUID(ClassID classID) override;
  ErrorCode DeleteUID(UID uid) override;
  // Changes apply at once and a save writes the whole database, so the
  // brackets of a transaction have nothing to group here.
  void BeginTransaction() override {}
  void EndTransaction() override {}
  bool16 IsModified() const override { return modified_ ? kTrue : kFalse; }
  std::string GetName() const override { return name_; }

  // The format version of the file the database was read from; the current
  // one for a database made in this session.
  uint16 LoadedFormatVersion() const { return loadedVersion_; }

  void SetRootUID(UID uid) { root_ = uid; }
  void SetName(std::string name) { name_ = std::move(name); }
  void MarkModified() { modified_ = true; }
  // The database holds what its file holds (after a change made only in
  // memory on opening it).
  void ResetModified() { modified_ = false; }
  Boss* FindBoss(UID uid) const;

  // Who is told about created and deleted objects (not owned; it outlives
  // the database or is reset first); null: nobody.
  void SetLifecycleObserver(ObjectLifecycleObserver* observer) { observer_ = observer; }
  // The persistent state of object `uid` (class and slots, including those no
  // loaded plug-in provides); an image with kInvalidUID when there is none.
  StoredObject CaptureObject(UID uid) const;
  // Makes object `image.uid` again from its image, for undo and redo; false
  // when the UID is in use or a slot cannot read its data. Nobody is told.
  bool RecreateObject(const StoredObject& image);
  // Deletes object `uid` without telling anybody, for undo and redo.
  bool RemoveObject(UID uid);
  // UIDs of the objects of boss `classID`, in UID order.
  std::vector<UID> FindObjectsOfClass(ClassID classID) const;

  // The persistent state of one slot as bytes, and back. Restoring reports
  // false when the implementation could not read the bytes.
  static std::string SaveSlot(const Boss::Slot& slot);
  static bool RestoreSlot(Boss::Slot& slot, std::string bytes);

 private:
  struct Record {
    ClassID classID;
    Boss* boss = nullptr;                   // owned reference; null when no plug-in defines the class
    std::vector<StoredSlot> preservedSlots;  // data of implementations nobody loaded provides
  };
  // Builds the boss of `stored` and reads its slots into it; keeps the
  // slots nobody provides. False with `failedSlot` naming the implementation
  // that could not read its data.
  bool MakeRecord(StoredObject& stored, Record& record, ImplementationID& failedSlot);
  // Writes the file `path` as WriteImage does, its bytes from `write`
  // (false: it failed), which is given the file's writer.
  static bool WriteFile(const std::string& path, const std::function<bool(AtomicFileWriter&)>& write,
                        std::string& error);
  // Passes what ToImage's image holds to `writer`, object by object, without
  // the image.
  void WriteObjects(DatabaseFileWriter& writer) const;

  const ObjectRegistry& registry_;
  DatabaseKind kind_;
  std::string name_;
  // The objects' records come from a pool of the database's own: a
  // document of many objects makes them without an allocation each, and
  // frees them in a few blocks when it closes. Declared before the map,
  // which returns its nodes to it.
  std::pmr::unsynchronized_pool_resource recordPool_;
  std::pmr::map<UID, Record> objects_{&recordPool_};
  UID root_ = kInvalidUID;
  UID next_ = 1;
  uint16 loadedVersion_ = kDatabaseFormatVersion;
  bool modified_ = false;
  ObjectLifecycleObserver* observer_ = nullptr;
};

}  // namespace host
