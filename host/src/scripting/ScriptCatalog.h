// Every script ID the host and the loaded plug-ins define, and which
// provider answers which ID on which object type.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostScripting.h"
#include "scripting/ScriptResources.h"

namespace host {

// Filled by the plug-in loader as plug-ins are committed, emptied when the
// session ends. Main thread only.
class ScriptCatalog {
 public:
  static ScriptCatalog& Instance();

  // Why `resources` cannot be added (an object type it names is unknown, an
  // ID is answered twice on one object type); empty when they can.
  std::string Check(const ScriptResourceSet& resources) const;
  void Add(const ScriptResourceSet& resources, const std::string& owner);
  void RemoveAll();

  // The provider boss of property or method `id` on `objectType`.
  std::optional<ClassID> Provider(vchost::ScriptNameKind kind, ScriptID objectType, ScriptID id) const;
  const vchost::ScriptEntry* Find(vchost::ScriptNameKind kind, ScriptID id) const;
  std::optional<ScriptID> FindByName(vchost::ScriptNameKind kind, const std::string& name) const;
  std::vector<vchost::ScriptEntry> Entries() const;
  std::vector<std::pair<ScriptID, ScriptID>> PreferenceObjects() const;
  // The object type of script objects of boss `objectClass`; invalid when none.
  ScriptID ObjectTypeOfClass(ClassID objectClass) const;

 private:
  ScriptCatalog();
  // The object type written as `name`, with the object types of `pending` as well.
  std::optional<ScriptID> ResolveObjectType(const std::string& name, const ScriptResourceSet* pending) const;
  void AddEntry(const vchost::ScriptEntry& entry);
  using Key = std::pair<uint32, uint32>;  // object type, ID
  std::vector<vchost::ScriptEntry> entries_;
  std::map<Key, ClassID> properties_;
  std::map<Key, ClassID> methods_;
  std::map<uint32, ClassID> objectClasses_;  // object type -> class of its objects
  std::vector<std::pair<ScriptID, ScriptID>> preferenceObjects_;
};

}  // namespace host
