// A plug-in's entry object and the registration of its implementations.
#pragma once

#include <string_view>

#include "IPMStream.h"
#include "IPMUnknown.h"

// One implementation a plug-in offers: how to create it on a boss, destroy it,
// and, for persistent implementations, transfer its state. Entries are static
// objects linked into the plug-in's list during static initialisation.
struct ImplementationRegistration {
  using CreateFunction = IPMUnknown* (*)(IPMUnknown* boss);
  using DestroyFunction = void (*)(IPMUnknown* object);
  using SizeFunction = std::size_t (*)();
  using ReadWriteFunction = void (*)(IPMUnknown* object, IPMStream* stream, ImplementationID id);

  ImplementationRegistration(ImplementationID implementation, const char* implementationName, CreateFunction createFunction,
                             DestroyFunction destroyFunction, SizeFunction sizeFunction, ReadWriteFunction readWriteFunction,
                             ImplementationRegistration*& head)
      : id(implementation),
        name(implementationName),
        create(createFunction),
        destroy(destroyFunction),
        size(sizeFunction),
        readWrite(readWriteFunction),
        next(head) {
    head = this;
  }

  ImplementationID id;
  const char* name;
  CreateFunction create;
  DestroyFunction destroy;
  SizeFunction size;
  ReadWriteFunction readWrite;  // null for implementations that are not persistent
  ImplementationRegistration* next;
};

namespace vchost_local {
// The head of this module's registration list. Each plug-in (and libvchost)
// gets its own copy because the function is hidden in every module.
[[gnu::visibility("hidden")]] inline ImplementationRegistration*& RegistrationHead() {
  static ImplementationRegistration* head = nullptr;
  return head;
}

template <class Implementation>
IPMUnknown* Create(IPMUnknown* boss) {
  return new Implementation(boss);
}
template <class Implementation>
void Destroy(IPMUnknown* object) {
  delete static_cast<Implementation*>(object);
}
template <class Implementation>
std::size_t Size() {
  return sizeof(Implementation);
}
template <class Implementation>
void ReadWrite(IPMUnknown* object, IPMStream* stream, ImplementationID id) {
  static_cast<Implementation*>(object)->ReadWrite(stream, id);
}
}  // namespace vchost_local

// Registers `Implementation` under `implementationID` (a uint32 value).
#define CREATE_PMINTERFACE(Implementation, implementationID)                                                    \
  static ImplementationRegistration Implementation##_registration(                                            \
      ImplementationID{implementationID}, #Implementation, &vchost_local::Create<Implementation>,             \
      &vchost_local::Destroy<Implementation>, &vchost_local::Size<Implementation>, nullptr,                   \
      vchost_local::RegistrationHead())

// Registers a persistent implementation; the class has
// `void ReadWrite(IPMStream*, ImplementationID)`.
#define CREATE_PERSIST_PMINTERFACE(Implementation, implementationID)                                            \
  static ImplementationRegistration Implementation##_registration(                                            \
      ImplementationID{implementationID}, #Implementation, &vchost_local::Create<Implementation>,             \
      &vchost_local::Destroy<Implementation>, &vchost_local::Size<Implementation>,                            \
      &vchost_local::ReadWrite<Implementation>, vchost_local::RegistrationHead())

// The object a plug-in's GetPlugIn returns. The host reads the plug-in's name,
// identifier prefix, resources and registrations from it, then calls the load
// hook; at quit it calls the unload hook.
class VCHOST_API PlugIn {
 public:
  // `registrations` is the module's list head (vchost_local::RegistrationHead()),
  // read only after static initialisation has finished; `resources` is the
  // plug-in's resource text, kept by the module for its lifetime.
  PlugIn(const char* name, uint32 idPrefix, ImplementationRegistration*& registrations, std::string_view resources);
  virtual ~PlugIn();
  PlugIn(const PlugIn&) = delete;
  PlugIn& operator=(const PlugIn&) = delete;

  const char* GetName() const { return name_; }
  uint32 GetPrefix() const { return prefix_; }
  std::string_view GetResources() const { return resources_; }
  const ImplementationRegistration* GetRegistrations() const { return registrations_; }

  // Called once after the host has checked the plug-in's registrations and
  // resources. Returning kFalse refuses the plug-in: nothing of it is
  // registered and its module is unloaded.
  virtual bool16 Load();
  // Called once at quit, after every object of the session is gone.
  virtual bool16 Unload();

 private:
  const char* name_;
  uint32 prefix_;
  ImplementationRegistration*& registrations_;
  std::string_view resources_;
};

// Every plug-in exports exactly this function: `VC_PLUGIN_EXPORT PlugIn* GetPlugIn();`
typedef PlugIn* (*GetPlugInFunction)();
#define VC_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
