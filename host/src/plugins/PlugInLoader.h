// Finds, checks and loads plug-in modules, and unloads them at quit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostSession.h"
#include "PlugIn.h"
#include "plugins/ResourceSet.h"

namespace host {

class ObjectRegistry;

struct LoadedPlugIn {
  void* handle = nullptr;
  PlugIn* plugIn = nullptr;
};

// Main thread only.
class PlugInLoader {
 public:
  using Diagnostics = std::function<void(const std::string&)>;
  ~PlugInLoader();

  // Registers the host's own implementations and bosses.
  bool RegisterHost(ObjectRegistry& registry, std::string& error);
  // Add-in interfaces to leave out of the plug-ins loaded afterwards.
  void Withhold(std::vector<vchost::WithheldInterface> withheld) { withheld_ = std::move(withheld); }
  // Loads every "*.so" of `folder` in name order. A module that is not a
  // plug-in, or whose registrations or resources do not check out, or whose
  // load hook fails, is refused with a one-line reason; loading goes on.
  void LoadFolder(const std::string& folder, ObjectRegistry& registry, const Diagnostics& diagnostics);

  const std::vector<vchost::PlugInReport>& Reports() const { return reports_; }

  // Calls every unload hook, last loaded first.
  void CallUnloadHooks();
  // Unmaps the modules; only safe once no object of theirs is left.
  void CloseModules();
  // Leaves the modules mapped for the rest of the process, because objects
  // of theirs are still alive and their code may still run.
  void AbandonModules();

 private:
  void LoadOne(const std::string& path, ObjectRegistry& registry, const Diagnostics& diagnostics);
  // The reason the plug-in must be refused, or empty when it may load.
  std::string Check(const PlugIn& plugIn, const ResourceSet& resources, const ObjectRegistry& registry) const;
  // The reason an add-in interface clashes with one the boss already has
  // (from the host, another plug-in or this one), or empty.
  static std::string CheckAddInClash(const PlugIn& plugIn, const ResourceSet& resources, const ObjectRegistry& registry);
  // Drops the withheld add-in interfaces of `plugIn` from `resources`.
  void DropWithheld(const PlugIn& plugIn, ResourceSet& resources, vchost::PlugInReport& report) const;
  void Commit(const PlugIn& plugIn, const ResourceSet& resources, ObjectRegistry& registry, vchost::PlugInReport& report);

  std::vector<LoadedPlugIn> loaded_;
  std::vector<vchost::PlugInReport> reports_;
  std::vector<vchost::WithheldInterface> withheld_;
};

}  // namespace host
