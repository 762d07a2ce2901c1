/*
 * Keeps two views of script IDs: a flat list of entries for lookups by ID or name, and maps from
 * an object type and ID to the provider boss that answers. A plug-in's resources go through Check
 * and then Add, which relies on Check having passed. Both turn the written object type names into
 * IDs, so the maps are keyed by numbers. The host's own object types are seeded by RemoveAll,
 * which the constructor also runs. There is no lock, and Add asserts the main thread.
 */
#include "scripting/ScriptCatalog.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "HostIDs.h"
#include "IDThreading.h"
#include "IScript.h"

namespace host {
namespace {

struct HostObjectType {
  const char* name;
  ScriptID id;
  ClassID objectClass;
};

constexpr HostObjectType kHostObjectTypes[] = {
    {"application", kApplicationObjectScriptElement, kSessionBoss},
    {"document", kDocumentObjectScriptElement, kDocBoss},
    {"link", kLinkObjectScriptElement, kLinkBoss},
};

// Reads a text as a script code only when it is exactly four bytes long. The extra zero ends the
// array as a C string for ScriptIDFromCode.
std::optional<ScriptID> CodeInText(const std::string& text) {
  if (text.size() != 4) return std::nullopt;
  const char chars[5] = {text[0], text[1], text[2], text[3], 0};
  return ScriptIDFromCode(chars);
}

}  // namespace

ScriptCatalog& ScriptCatalog::Instance() {
  static ScriptCatalog catalog;
  return catalog;
}

ScriptCatalog::ScriptCatalog() { RemoveAll(); }

// Returns to the starting state rather than to an empty one: the host's object types are put back
// at once, so plug-ins can name them in their resources.
void ScriptCatalog::RemoveAll() {
  entries_.clear();
  properties_.clear();
  methods_.clear();
  objectClasses_.clear();
  preferenceObjects_.clear();
  for (const HostObjectType& type : kHostObjectTypes) {
    vchost::ScriptEntry entry;
    entry.id = type.id;
    entry.name = type.name;
    entry.kind = vchost::ScriptNameKind::kObjectType;
    entry.owner = "host";
    entries_.push_back(entry);
    objectClasses_[type.id.Get()] = type.objectClass;
  }
}

// Tries names before codes, first in the catalog and then in `pending`. "link" is four characters
// long, yet it is found as a name and is not read as a code. A code counts only if an object type
// with that ID is known or pending; otherwise the result is none.
std::optional<ScriptID> ScriptCatalog::ResolveObjectType(const std::string& name, const ScriptResourceSet* pending) const {
  if (std::optional<ScriptID> known = FindByName(vchost::ScriptNameKind::kObjectType, name)) return known;
  if (pending != nullptr) {
    for (const ScriptObjectResource& object : pending->objects) {
      if (object.name == name) return object.id;
    }
  }
  std::optional<ScriptID> code = CodeInText(name);
  if (code && objectClasses_.count(code->Get()) != 0) return code;
  if (code && pending != nullptr) {
    for (const ScriptObjectResource& object : pending->objects) {
      if (object.id == *code) return code;
    }
  }
  return std::nullopt;
}

// Changes nothing, so a refused plug-in leaves no trace here. `taken` finds clashes with what is
// already added, `seen` those within `resources`. Comparing resolved IDs also catches one object
// type written both by its name and by its code. Properties and methods are kept apart, so the
// same ID may serve as one of each on a single type.
std::string ScriptCatalog::Check(const ScriptResourceSet& resources) const {
  std::set<std::tuple<bool, uint32, uint32>> seen;
  for (const ScriptProviderResource& provider : resources.providers) {
    for (const auto* items : {&provider.properties, &provider.methods}) {
      for (const ScriptProviderResource::Item& item : *items) {
        // An item's own list replaces the provider's list; the two are not joined.
        const std::vector<std::string>& on = item.on.empty() ? provider.on : item.on;
        if (on.empty()) return "script ID " + ScriptIDQuoted(item.entry.id) + " is on no object type";
        for (const std::string& name : on) {
          std::optional<ScriptID> type = ResolveObjectType(name, &resources);
          if (!type) return "script object type \"" + name + "\" is unknown";
          const bool method = item.entry.kind == vchost::ScriptNameKind::kMethod;
          const Key key{type->Get(), item.entry.id.Get()};
          const auto& taken = method ? methods_ : properties_;
          if (taken.count(key) != 0 || !seen.emplace(method, key.first, key.second).second)
            return "script ID " + ScriptIDQuoted(item.entry.id) + " is answered twice on \"" + name + "\"";
        }
      }
    }
  }
  return {};
}

// Keeps one entry per kind and ID. A repeated ID only contributes object types not yet listed; the
// name, owner and other details of the first entry stay.
void ScriptCatalog::AddEntry(const vchost::ScriptEntry& entry) {
  for (vchost::ScriptEntry& existing : entries_) {
    if (existing.kind != entry.kind || existing.id != entry.id) continue;
    for (ScriptID type : entry.objectTypes) {
      if (std::find(existing.objectTypes.begin(), existing.objectTypes.end(), type) == existing.objectTypes.end())
        existing.objectTypes.push_back(type);
    }
    return;
  }
  entries_.push_back(entry);
}

void ScriptCatalog::Add(const ScriptResourceSet& resources, const std::string& owner) {
  VC_ASSERT_MAIN_THREAD();
  // Objects go first because the providers below are resolved without `pending`: their object
  // types must already be in the catalog, or they would be filed under the invalid ID.
  for (const ScriptObjectResource& object : resources.objects) {
    vchost::ScriptEntry entry;
    entry.id = object.id;
    entry.name = object.name;
    entry.kind = vchost::ScriptNameKind::kObjectType;
    entry.owner = owner;
    AddEntry(entry);
    objectClasses_[object.id.Get()] = object.objectClass;
    if (object.reachedBy.IsValid()) preferenceObjects_.emplace_back(object.id, object.reachedBy);
  }
  for (vchost::ScriptEntry entry : resources.enumerators) {
    entry.owner = owner;
    AddEntry(entry);
  }
  for (const ScriptProviderResource& provider : resources.providers) {
    for (const auto* items : {&provider.properties, &provider.methods}) {
      for (const ScriptProviderResource::Item& item : *items) {
        vchost::ScriptEntry entry = item.entry;
        entry.owner = owner;
        for (const std::string& name : item.on.empty() ? provider.on : item.on) {
          const ScriptID type = ResolveObjectType(name, nullptr).value_or(kInvalidScriptID);
          entry.objectTypes.push_back(type);
          auto& table = entry.kind == vchost::ScriptNameKind::kMethod ? methods_ : properties_;
          table[Key{type.Get(), entry.id.Get()}] = provider.boss;
        }
        AddEntry(entry);
        // Parameters also get entries of their own, so that Find and FindByName can reach them
        // without knowing the method. Methods sharing a parameter ID share the entry.
        for (const vchost::ScriptParameterEntry& parameter : entry.parameters) {
          vchost::ScriptEntry parameterEntry;
          parameterEntry.id = parameter.id;
          parameterEntry.name = parameter.name;
          parameterEntry.kind = vchost::ScriptNameKind::kParameter;
          parameterEntry.type = parameter.type;
          parameterEntry.owner = owner;
          AddEntry(parameterEntry);
        }
      }
    }
  }
}

std::optional<ClassID> ScriptCatalog::Provider(vchost::ScriptNameKind kind, ScriptID objectType, ScriptID id) const {
  const auto& table = kind == vchost::ScriptNameKind::kMethod ? methods_ : properties_;
  auto found = table.find(Key{objectType.Get(), id.Get()});
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// The pointer leads into `entries_`, so a later Add or RemoveAll can leave it dangling. Use it at
// once or copy the entry.
const vchost::ScriptEntry* ScriptCatalog::Find(vchost::ScriptNameKind kind, ScriptID id) const {
  for (const vchost::ScriptEntry& entry : entries_) {
    if (entry.kind == kind && entry.id == id) return &entry;
  }
  return nullptr;
}

std::optional<ScriptID> ScriptCatalog::FindByName(vchost::ScriptNameKind kind, const std::string& name) const {
  for (const vchost::ScriptEntry& entry : entries_) {
    if (entry.kind == kind && entry.name == name) return entry.id;
  }
  return std::nullopt;
}

std::vector<vchost::ScriptEntry> ScriptCatalog::Entries() const { return entries_; }

std::vector<std::pair<ScriptID, ScriptID>> ScriptCatalog::PreferenceObjects() const { return preferenceObjects_; }

// Looks only at the host's own types. Objects of a plug-in's class get the invalid ID here and
// depend on SetObjectType for theirs.
ScriptID ScriptCatalog::ObjectTypeOfClass(ClassID objectClass) const {
  for (const HostObjectType& type : kHostObjectTypes) {
    if (type.objectClass == objectClass) return type.id;
  }
  return kInvalidScriptID;
}

}  // namespace host
