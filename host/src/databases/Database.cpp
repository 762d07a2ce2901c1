/*
 * Keeps persistent objects in a map ordered by UID and converts them between live bosses and
 * stored slot bytes. Loading checks and decodes a whole file into an image, then MakeRecord builds
 * a boss per object and reads its slots; data that finds no taker is carried along as raw bytes
 * and goes back into the next save. Saving walks the same map and streams it through
 * DatabaseFileWriter into an AtomicFileWriter. NewUID and DeleteUID report to the lifecycle
 * observer, while RecreateObject and RemoveObject do the same work silently.
 */
#include "databases/Database.h"

#include "FileUtils.h"
#include "AFile.h"
#include "databases/MemoryStream.h"
#include "foundation/AtomicFileWriter.h"
#include "objectmodel/ObjectRegistry.h"
#include "InterfacePtr.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

namespace host {
namespace {

// "cannot read PATH: WHY", with the system's reason.
bool CannotRead(const std::string& path, const std::string& why, std::string& error) {
  error = "cannot read " + path + ": " + why;
  // Returns false in every case, so a caller can set the error and fail in one statement.
  return false;
}

bool ReadDatabaseFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code failure;
  const auto status = std::filesystem::status(path, failure);
  if (failure) return CannotRead(path, failure.message(), error);
  if (!std::filesystem::is_regular_file(status)) return CannotRead(path, "not a regular file", error);
  const auto size = std::filesystem::file_size(path, failure);
  if (failure) return CannotRead(path, failure.message(), error);
  // A file of exactly 1073741824 bytes still passes; one byte more is refused before any of it is
  // read into memory.
  if (size > kMaximumDatabaseFileSize) return CannotRead(path, "larger than a host file can be", error);
  // Cleared so that a reason left by some earlier call is not reported for this read; if it is
  // still 0 after a failure, the text is "read error".
  errno = 0;
  if (!FileUtils::ReadFile(IDFile(path), bytes))
    return CannotRead(path, errno != 0 ? std::strerror(errno) : "read error", error);
  return true;
}

}  // namespace

bool ReadDatabaseImage(const std::string& path, DatabaseKind kind, DatabaseImage& image, std::string& error) {
  std::string bytes;
  if (!ReadDatabaseFile(path, bytes, error)) return false;
  // Decoding errors do not name the file, so the path is put in front here; errors from
  // ReadDatabaseFile already contain it.
  if (!DecodeDatabaseImage(bytes, image, error)) {
    error = path + ": " + error;
    return false;
  }
  // By now `image` has been filled, so a caller may use it only after a true result.
  if (image.kind != kind) {
    error = path + ": " + (kind == DatabaseKind::kDocument ? "not a document" : "not session data");
    return false;
  }
  return true;
}

Database::Database(const ObjectRegistry& registry, DatabaseKind kind, std::string name)
    : registry_(registry), kind_(kind), name_(std::move(name)) {}

Database::~Database() {
  // Release in reverse UID order so that later objects, which may refer to
  // earlier ones, go first.
  for (auto entry = objects_.rbegin(); entry != objects_.rend(); ++entry) {
    // The pointer is null for an object whose class no plug-in defines; such a record holds bytes
    // only.
    Boss* boss = entry->second.boss;
    if (boss == nullptr) continue;
    // Release gives up just this database's reference. A boss somebody else still holds lives on,
    // and must not point at a database that is gone.
    boss->SetHome(nullptr, kInvalidUID);
    boss->Release();
  }
}

// The same readWrite function serves both directions, and the stream decides whether it writes or
// reads. Callers check first that the slot has one.
std::string Database::SaveSlot(const Boss::Slot& slot) {
  InterfacePtr<IPMStream> stream(MemoryStream::NewWriter());
  try {
    slot.registration->readWrite(slot.object, stream.get(), slot.implementation);
  } catch (...) {
    // An implementation that cannot write keeps what it wrote so far out of
    // the file: it saves as empty and reads back its defaults.
    return {};
  }
  return static_cast<MemoryStream*>(stream.get())->TakeBytes();
}

// Reading fails in two ways: the implementation throws, or it returns with the stream in a bad
// state, for instance after asking for more bytes than there are. The slot's object may then be
// partly filled, which is why MakeRecord drops the whole boss.
bool Database::RestoreSlot(Boss::Slot& slot, std::string bytes) {
  InterfacePtr<IPMStream> stream(MemoryStream::NewReader(std::move(bytes)));
  try {
    slot.registration->readWrite(slot.object, stream.get(), slot.implementation);
  } catch (...) {
    return false;
  }
  return stream->GetStreamState() == IPMStream::kStreamStateGood;
}

std::unique_ptr<Database> Database::Load(const ObjectRegistry& registry, DatabaseKind kind, const std::string& path,
                                         std::string name, std::string& error) {
  DatabaseImage image;
  if (!ReadDatabaseImage(path, kind, image, error)) return nullptr;
  auto database = std::make_unique<Database>(registry, kind, std::move(name));
  database->root_ = image.root;
  database->next_ = image.next;
  database->loadedVersion_ = image.version;
  for (StoredObject& stored : image.objects) {
    // Has to happen before MakeRecord, which looks slots up by interface: under its old number the
    // slot would find no target and be kept as raw bytes.
    for (StoredSlot& slot : stored.slots) slot.iid = RenumberedInterface(slot.iid, image.version);
    Record record;
    ImplementationID failedSlot;
    if (!database->MakeRecord(stored, record, failedSlot)) {
      error = path + ": object " + std::to_string(stored.uid) + ": implementation " +
              registry.ImplementationName(failedSlot) + " could not read its data";
      // Destroys the half-built database, whose destructor releases the bosses made so far.
      return nullptr;
    }
    // Files list their objects in UID order, so each one goes at the end.
    database->objects_.emplace_hint(database->objects_.end(), stored.uid, std::move(record));
  }
  return database;
}

// Consumes `stored`, moving slot bytes out of it whatever the result. A missing plug-in is not a
// failure; false means that an implementation is there but could not read its bytes.
bool Database::MakeRecord(StoredObject& stored, Record& record, ImplementationID& failedSlot) {
  record.classID = stored.classID;
  record.boss = registry_.NewBoss(stored.classID);
  if (record.boss == nullptr) {
    // No loaded plug-in defines this boss: keep its data as it is.
    record.preservedSlots = std::move(stored.slots);
    return true;
  }
  record.boss->SetHome(this, stored.uid);
  for (StoredSlot& slot : stored.slots) {
    Boss::Slot* target = record.boss->FindSlot(slot.iid, slot.implementation);
    if (target == nullptr || target->registration->readWrite == nullptr) {
      // Kept slots lose their place among the others: if a file lists A, X, B and nobody provides
      // X, the next save writes A and B in the boss's order and then X.
      record.preservedSlots.push_back(std::move(slot));
      continue;
    }
    // The image is the caller's copy, so its bytes move into the reader.
    if (!RestoreSlot(*target, std::move(slot.bytes))) {
      failedSlot = slot.implementation;
      // Record holds a plain pointer and releases nothing itself, so the reference must be given
      // up here before the caller discards the record.
      record.boss->SetHome(nullptr, kInvalidUID);
      record.boss->Release();
      record.boss = nullptr;
      return false;
    }
  }
  return true;
}

StoredObject Database::CaptureObject(UID uid) const {
  auto found = objects_.find(uid);
  if (found == objects_.end()) return {};
  const Record& record = found->second;
  StoredObject stored{uid, record.classID, {}};
  if (record.boss != nullptr) {
    for (const Boss::Slot& slot : record.boss->Slots()) {
      // A slot without a readWrite function has no persistent state and is left out.
      if (slot.registration->readWrite == nullptr) continue;
      stored.slots.push_back(StoredSlot{slot.iid, slot.implementation, SaveSlot(slot)});
    }
  }
  stored.slots.insert(stored.slots.end(), record.preservedSlots.begin(), record.preservedSlots.end());
  return stored;
}

bool Database::RecreateObject(const StoredObject& image) {
  if (image.uid == kInvalidUID || objects_.count(image.uid) != 0) return false;
  // MakeRecord empties what it is given, so it works on a copy and the caller's image can be used
  // again by a later undo or redo.
  StoredObject stored = image;
  Record record;
  ImplementationID failedSlot;
  if (!MakeRecord(stored, record, failedSlot)) return false;
  // next_ stays as it is, which suits an image of an object this database held before: its UID was
  // already handed out.
  objects_.emplace(image.uid, std::move(record));
  modified_ = true;
  return true;
}

bool Database::RemoveObject(UID uid) {
  auto found = objects_.find(uid);
  if (found == objects_.end() || uid == root_) return false;
  Boss* boss = found->second.boss;
  // The record goes first, so a lookup made while the boss is being released no longer finds it.
  // The pointer was copied because erasing destroys the record.
  objects_.erase(found);
  if (boss != nullptr) {
    boss->SetHome(nullptr, kInvalidUID);
    boss->Release();
  }
  modified_ = true;
  return true;
}

DatabaseImage Database::ToImage() const {
  DatabaseImage image;
  image.kind = kind_;
  image.root = root_;
  // Stored so that UIDs of deleted objects are not reused after loading: with 1 to 3 handed out
  // and 3 deleted, the next is still 4.
  image.next = next_;
  for (const auto& entry : objects_) image.objects.push_back(CaptureObject(entry.first));
  return image;
}

void Database::WriteObjects(DatabaseFileWriter& writer) const {
  for (const auto& [uid, record] : objects_) {
    // The slots as CaptureObject lists them: the boss's own, then those kept
    // for implementations nobody loaded provides.
    std::size_t slots = record.preservedSlots.size();
    // The slot count stands in the file before the slots, so they are counted in a pass of their
    // own. Its test must match the one in the loop below: three boss slots, one of them without
    // readWrite, plus one preserved slot give 3.
    if (record.boss != nullptr) {
      for (const Boss::Slot& slot : record.boss->Slots()) slots += slot.registration->readWrite != nullptr ? 1 : 0;
    }
    writer.BeginObject(uid, record.classID, slots);
    if (record.boss != nullptr) {
      for (const Boss::Slot& slot : record.boss->Slots()) {
        if (slot.registration->readWrite == nullptr) continue;
        writer.AddSlot(slot.iid, slot.implementation, SaveSlot(slot));
      }
    }
    for (const StoredSlot& slot : record.preservedSlots) writer.AddSlot(slot.iid, slot.implementation, slot.bytes);
  }
}

bool Database::Save(const std::string& path, std::string& error) {
  const auto write = [this](AtomicFileWriter& file) {
    DatabaseFileWriter writer(kDatabaseFormatVersion, kind_, root_, next_, objects_.size(), 0,
                              [&file](std::string_view bytes) { return file.Write(bytes); });
    WriteObjects(writer);
    // Stays empty, since with a sink the bytes have all gone to the file.
    std::string ignored;
    return writer.Finish(ignored);
  };
  if (!WriteFile(path, write, error)) return false;
  // Reached only after the commit; a failed save leaves the database marked as modified.
  modified_ = false;
  return true;
}

bool Database::WriteImage(const std::string& path, const DatabaseImage& image, std::string& error) {
  const std::string bytes = EncodeDatabaseImage(image);
  return WriteFile(path, [&bytes](AtomicFileWriter& file) { return file.Write(bytes); }, error);
}

bool Database::WriteFile(const std::string& path, const std::function<bool(AtomicFileWriter&)>& write,
                         std::string& error) {
  AtomicFileWriter writer(path);
  // A file written again keeps the permissions its owner gave it.
  struct stat existing {};
  const bool keepPermissions = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  // The steps run in this order and stop at the first failure. Permissions are set before Commit,
  // so the file does not appear under its name with the wrong ones. The mask drops the file type:
  // 0100640 becomes 0640.
  if (!writer.Open() || !write(writer) ||
      (keepPermissions && !writer.SetPermissions(existing.st_mode & 07777)) || !writer.Commit()) {
    // When the writer recorded no system error, the message falls back to the text for EIO.
    error = "cannot write " + path + ": " + (writer.Error() != 0 ? writer.Reason() : std::string(std::strerror(EIO)));
    return false;
  }
  return true;
}

IPMUnknown* Database::Instantiate(UID uid, PMIID iid) {
  Boss* boss = FindBoss(uid);
  return boss == nullptr ? nullptr : boss->QueryInterface(iid);
}

// Also answers for objects without a boss: their UID is valid and their class known, yet
// Instantiate returns null for them.
ClassID Database::GetClass(UID uid) const {
  auto found = objects_.find(uid);
  return found == objects_.end() ? kInvalidClass : found->second.classID;
}

bool16 Database::IsValidUID(UID uid) const { return objects_.count(uid) != 0 ? kTrue : kFalse; }

UID Database::NewUID(ClassID classID) {
  // The UID space is exhausted only in a damaged or hostile file; never wrap.
  if (next_ == kInvalidUID || next_ == std::numeric_limits<UID>::max() || objects_.count(next_) != 0) return kInvalidUID;
  // Made before next_ advances, so an unknown class uses up no UID.
  Boss* boss = registry_.NewBoss(classID);
  if (boss == nullptr) return kInvalidUID;
  UID uid = next_++;
  boss->SetHome(this, uid);
  objects_.emplace(uid, Record{classID, boss, {}});
  modified_ = true;
  // Told last, when the object can already be found by its UID.
  if (observer_ != nullptr) observer_->ObjectCreated(*this, uid);
  return uid;
}

ErrorCode Database::DeleteUID(UID uid) {
  // RemoveObject makes the same checks, but the observer must not hear of a deletion that will be
  // refused.
  if (objects_.count(uid) == 0 || uid == root_) return kFailure;
  // Told while the object is still in place, so that the observer can capture its state.
  if (observer_ != nullptr) observer_->ObjectDeleting(*this, uid);
  return RemoveObject(uid) ? kSuccess : kFailure;
}

Boss* Database::FindBoss(UID uid) const {
  auto found = objects_.find(uid);
  return found == objects_.end() ? nullptr : found->second.boss;
}

// Includes objects kept without a boss, so FindBoss may return null for a UID listed here.
std::vector<UID> Database::FindObjectsOfClass(ClassID classID) const {
  std::vector<UID> uids;
  for (const auto& [uid, record] : objects_) {
    if (record.classID == classID) uids.push_back(uid);
  }
  return uids;
}

}  // namespace host
