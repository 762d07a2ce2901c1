/*
 * Takes each module from file to registry in a fixed order: open it, fetch its PlugIn, parse its
 * resources, drop withheld interfaces, check the rest, run the load hook, commit. The registry,
 * string tables and script catalogue are filled only in the last step, so a refusal has nothing to
 * undo there. RegisterHost must run before LoadFolder, because the checks look up the host's
 * implementations and bosses. At quit the unload hooks must run before the modules are closed or
 * abandoned, since both of those empty the list the hooks are called from.
 */
#include "plugins/PlugInLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "actions/ActionResourceCheck.h"
#include "objectmodel/HostBosses.h"
#include "IdentifierText.h"
#include "objectmodel/ObjectRegistry.h"
#include "plugins/StringTables.h"
#include "scripting/ScriptCatalog.h"

namespace host {
namespace {

std::vector<const ImplementationRegistration*> ListOf(const ImplementationRegistration* head) {
  std::vector<const ImplementationRegistration*> list;
  // The list is built by static constructors in reverse order of definition;
  // a bound protects against a list that loops.
  for (const ImplementationRegistration* entry = head; entry != nullptr && list.size() < 100000; entry = entry->next)
    list.push_back(entry);
  // Restores the order of definition: a chain C, B, A comes out as A, B, C.
  std::reverse(list.begin(), list.end());
  return list;
}

}  // namespace

// Closes whatever was not abandoned, so AbandonModules must have been called before this if
// objects from the modules are still alive.
PlugInLoader::~PlugInLoader() { CloseModules(); }

bool PlugInLoader::RegisterHost(ObjectRegistry& registry, std::string& error) {
  // Implementations go in first, because the loop below looks up the implementation of every host
  // boss entry.
  for (const ImplementationRegistration* entry : ListOf(HostRegistrations())) registry.AddImplementation(entry);
  for (BossDefinition& boss : HostBossDefinitions()) {
    for (const InterfaceEntry& entry : boss.interfaces) {
      if (registry.FindImplementation(entry.implementation) == nullptr) {
        error = "host boss " + boss.name + " names unregistered implementation " + IdentifierText(entry.implementation.Get());
        return false;
      }
    }
    registry.AddBoss(std::move(boss));
  }
  return true;
}

void PlugInLoader::LoadFolder(const std::string& folder, ObjectRegistry& registry, const Diagnostics& diagnostics) {
  std::error_code failure;
  std::vector<std::string> paths;
  // With the error_code overload, a folder that cannot be opened gives an empty range instead of
  // an exception; the message below then reports it and nothing is loaded.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    if (entry.path().extension() == ".so" && entry.is_regular_file(failure)) paths.push_back(entry.path().string());
  }
  if (failure) diagnostics("plug-ins folder " + folder + ": " + failure.message());
  // Directory order is unspecified. Sorting fixes the load order, and with it which of two
  // clashing plug-ins is refused: the later one, since the earlier is already in the registry.
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) LoadOne(path, registry, diagnostics);
}

void PlugInLoader::LoadOne(const std::string& path, ObjectRegistry& registry, const Diagnostics& diagnostics) {
  vchost::PlugInReport report;
  report.file = path;
  report.name = std::filesystem::path(path).stem().string();
  // Must be the last step for a module: after dlclose neither its code nor the PlugIn pointer may
  // be used. That is why each call to it is also a return from LoadOne.
  auto refuse = [&](const std::string& reason, void* handle) {
    report.refusal = reason;
    diagnostics("plug-in " + path + " refused: " + reason);
    reports_.push_back(report);
    if (handle != nullptr) dlclose(handle);
  };

  // RTLD_NOW makes a missing symbol fail here rather than in the middle of a later call.
  // RTLD_LOCAL keeps the modules' symbols apart, which matters because every plug-in exports the
  // same GetPlugIn.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    return refuse(std::string("not a loadable module: ") + (why != nullptr ? why : "unknown error"), nullptr);
  }
  auto getPlugIn = reinterpret_cast<GetPlugInFunction>(dlsym(handle, "GetPlugIn"));
  if (getPlugIn == nullptr) return refuse("not a plug-in: it exports no GetPlugIn", handle);
  PlugIn* plugIn = nullptr;
  try {
    plugIn = getPlugIn();
  } catch (...) {
    return refuse("GetPlugIn threw an exception", handle);
  }
  if (plugIn == nullptr) return refuse("GetPlugIn returned nothing", handle);
  // Replaces the file stem, which names the module in reports of earlier refusals: a file Foo.so
  // without GetPlugIn is reported as Foo.
  report.name = plugIn->GetName();
  report.prefix = plugIn->GetPrefix();

  std::string error;
  std::optional<ResourceSet> resources = ParseResources(plugIn->GetResources(), report.name, error);
  if (!resources) return refuse("resources: " + error, handle);
  // Comes before Check so that a withheld interface can neither clash with another nor cause a
  // refusal over its implementation.
  DropWithheld(*plugIn, *resources, report);
  std::string reason = Check(*plugIn, *resources, registry);
  if (!reason.empty()) return refuse(reason, handle);

  bool16 loaded = kFalse;
  try {
    // The last step that can still refuse the plug-in. It runs before Commit, so the hook cannot
    // yet find the plug-in's own bosses in the registry. An exception counts as failure.
    loaded = plugIn->Load();
  } catch (...) {
    loaded = kFalse;
  }
  if (!loaded) return refuse("its load hook reported failure", handle);

  Commit(*plugIn, *resources, registry, report);
  report.loaded = true;
  reports_.push_back(report);
  loaded_.push_back(LoadedPlugIn{handle, plugIn});
}

std::string PlugInLoader::Check(const PlugIn& plugIn, const ResourceSet& resources, const ObjectRegistry& registry) const {
  std::set<ImplementationID> own;
  for (const ImplementationRegistration* entry : ListOf(plugIn.GetRegistrations())) {
    if (!entry->id.IsValid() || entry->create == nullptr || entry->destroy == nullptr)
      return std::string("implementation ") + entry->name + " has an incomplete registration";
    // The set catches an ID used twice within this plug-in, the registry one taken by the host or
    // an earlier plug-in.
    if (!own.insert(entry->id).second || registry.FindImplementation(entry->id) != nullptr)
      return "implementation " + IdentifierText(entry->id.Get()) + " is registered twice";
  }
  // A plug-in may build its bosses from its own implementations or from any already in the
  // registry.
  auto registered = [&](ImplementationID id) { return own.count(id) != 0 || registry.FindImplementation(id) != nullptr; };
  std::set<ClassID> bosses;
  for (const BossDefinition& boss : resources.bosses) {
    if (!bosses.insert(boss.id).second || registry.FindBoss(boss.id) != nullptr)
      return "boss " + boss.name + " (" + IdentifierText(boss.id.Get()) + ") is defined twice";
    for (const InterfaceEntry& entry : boss.interfaces) {
      if (!registered(entry.implementation))
        return "boss " + boss.name + " names implementation " + IdentifierText(entry.implementation.Get()) + ", which is not registered";
    }
  }
  for (const AddIn& addIn : resources.addIns) {
    // The target may be a boss from these same resources, because Commit adds bosses before
    // add-ins.
    if (bosses.count(addIn.target) == 0 && registry.FindBoss(addIn.target) == nullptr)
      return "add-in to unknown boss " + IdentifierText(addIn.target.Get());
    for (const InterfaceEntry& entry : addIn.interfaces) {
      if (!registered(entry.implementation))
        return "add-in to boss " + IdentifierText(addIn.target.Get()) + " names implementation " + IdentifierText(entry.implementation.Get()) +
               ", which is not registered";
    }
  }
  if (std::string actions = CheckActionResources(resources, registry); !actions.empty()) return actions;
  if (std::string clash = CheckAddInClash(plugIn, resources, registry); !clash.empty()) return clash;
  return ScriptCatalog::Instance().Check(resources.scripting);
}

namespace {

// Who gave `boss` interface `iid`: the registry's boss, then this plug-in's
// own definitions and the add-ins before `upTo`. Empty when nobody did.
std::string GiverOf(ClassID boss, PMIID iid, const std::string& self, const ResourceSet& resources,
                    const std::vector<AddIn>::const_iterator upTo, const ObjectRegistry& registry) {
  // This plug-in is not committed yet, so an entry found here came from the host or from a plug-in
  // loaded earlier, and its owner says which.
  if (const BossDefinition* known = registry.FindBoss(boss)) {
    for (const InterfaceEntry& entry : known->interfaces)
      if (entry.iid == iid) return entry.owner;
  }
  for (const BossDefinition& definition : resources.bosses) {
    if (definition.id != boss) continue;
    for (const InterfaceEntry& entry : definition.interfaces)
      if (entry.iid == iid) return self;
  }
  // Stops before `upTo`, so the add-in being checked is not taken for its own rival.
  for (auto addIn = resources.addIns.begin(); addIn != upTo; ++addIn) {
    if (addIn->target != boss) continue;
    for (const InterfaceEntry& entry : addIn->interfaces)
      if (entry.iid == iid) return self;
  }
  return {};
}

std::string BossText(ClassID boss, const ResourceSet& resources, const ObjectRegistry& registry) {
  const BossDefinition* known = registry.FindBoss(boss);
  std::string name = known != nullptr ? known->name : std::string();
  // During Check the plug-in's own bosses are not in the registry, so their names must come from
  // the resources. With no name found, the identifier stands alone.
  for (const BossDefinition& definition : resources.bosses)
    if (definition.id == boss) name = definition.name;
  return name.empty() ? IdentifierText(boss.Get()) : name + " (" + IdentifierText(boss.Get()) + ")";
}

}  // namespace

std::string PlugInLoader::CheckAddInClash(const PlugIn& plugIn, const ResourceSet& resources, const ObjectRegistry& registry) {
  const std::string self = plugIn.GetName();
  for (auto addIn = resources.addIns.begin(); addIn != resources.addIns.end(); ++addIn) {
    for (auto entry = addIn->interfaces.begin(); entry != addIn->interfaces.end(); ++entry) {
      // If two add-ins of one plug-in give the same boss the same interface, the first finds no
      // giver, as no add-in precedes it. The second finds the first and is reported as clashing
      // with the plug-in itself.
      std::string giver = GiverOf(addIn->target, entry->iid, self, resources, addIn, registry);
      // An interface twice in one add-in entry list clashes as well.
      for (auto earlier = addIn->interfaces.begin(); giver.empty() && earlier != entry; ++earlier)
        if (earlier->iid == entry->iid) giver = self;
      if (giver.empty()) continue;
      return "add-in of " + self + " gives boss " + BossText(addIn->target, resources, registry) + " interface " +
             IdentifierText(entry->iid.Get()) + ", which it already has from " + (giver == self ? self + " itself" : giver);
    }
  }
  return {};
}

void PlugInLoader::DropWithheld(const PlugIn& plugIn, ResourceSet& resources, vchost::PlugInReport& report) const {
  for (const vchost::WithheldInterface& withheld : withheld_) {
    if (withheld.plugIn != plugIn.GetName()) continue;
    if (withheld.wholeBoss) {
      // Removes only the boss definition. An add-in of the same plug-in to that boss stays and
      // fails Check unless the registry knows the boss.
      if (std::erase_if(resources.bosses, [&](const BossDefinition& boss) { return boss.id == withheld.boss; }) > 0)
        report.withheld.push_back(IdentifierText(withheld.boss.Get()));
      continue;
    }
    for (AddIn& addIn : resources.addIns) {
      if (addIn.target != withheld.boss) continue;
      // The sizes are compared so that the report lists only interfaces that were really removed.
      // The add-in itself stays, even with an empty list.
      const std::size_t before = addIn.interfaces.size();
      std::erase_if(addIn.interfaces, [&](const InterfaceEntry& entry) { return entry.iid == withheld.iid; });
      if (addIn.interfaces.size() != before)
        report.withheld.push_back(IdentifierText(withheld.boss.Get()) + " " + IdentifierText(withheld.iid.Get()));
    }
  }
}

void PlugInLoader::Commit(const PlugIn& plugIn, const ResourceSet& resources, ObjectRegistry& registry,
                          vchost::PlugInReport& report) {
  // Nothing here can refuse any more; the steps rely on Check having passed for the same resources
  // and registry.
  for (const ImplementationRegistration* entry : ListOf(plugIn.GetRegistrations())) {
    registry.AddImplementation(entry);
    report.implementations.push_back(entry->id.Get());
  }
  for (const BossDefinition& boss : resources.bosses) {
    registry.AddBoss(boss);
    report.bosses.push_back(vchost::BossReport{boss.id.Get(), boss.name});
  }
  // Needs the bosses from the loop above, since AddIn returns false for an unknown target and that
  // result is not looked at here.
  for (const AddIn& addIn : resources.addIns) registry.AddIn(addIn.target, addIn.interfaces, plugIn.GetName());
  for (const ActionDefinition& action : resources.actions) registry.Actions().Add(action);
  for (const auto& [locale, table] : resources.strings) {
    for (const auto& [key, text] : table) StringTables::Instance().Add(locale, key, text);
  }
  ScriptCatalog::Instance().Add(resources.scripting, report.name);
}

void PlugInLoader::CallUnloadHooks() {
  // loaded_ is left as it is, because CloseModules still needs the handles.
  for (auto entry = loaded_.rbegin(); entry != loaded_.rend(); ++entry) {
    try {
      entry->plugIn->Unload();
    } catch (...) {
      // A failing unload hook must not stop the others.
    }
  }
}

// Forgetting the handles without dlclose is what keeps the modules mapped; the destructor's
// CloseModules then finds nothing to close.
void PlugInLoader::AbandonModules() { loaded_.clear(); }

void PlugInLoader::CloseModules() {
  // Last loaded is closed first, as with the hooks. The PlugIn pointers are invalid from here on,
  // and the emptied list makes a second call harmless.
  for (auto entry = loaded_.rbegin(); entry != loaded_.rend(); ++entry) {
    if (entry->handle != nullptr) dlclose(entry->handle);
    entry->handle = nullptr;
  }
  loaded_.clear();
}

}  // namespace host
