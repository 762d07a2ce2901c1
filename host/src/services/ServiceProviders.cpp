/*
 * Gives out a service provider by creating a new boss of the requested class, provided that class
 * is registered for the service, and leaves the caller owning the returned reference.
 */
#include "ServiceProviders.h"

#include <algorithm>

#include "IDThreading.h"
#include "InterfacePtr.h"
#include "objectmodel/Boss.h"
#include "session/Session.h"

IK2ServiceProvider* ServiceProviders::QueryServiceProvider(ServiceID service, ClassID providerClass) {
  VC_ASSERT_MAIN_THREAD();
  host::Session* session = host::Session::Current();
  if (session == nullptr) return nullptr;
  const std::vector<ClassID>& providers = session->Services().Providers(service);
  if (std::find(providers.begin(), providers.end(), providerClass) == providers.end()) return nullptr;
  host::Boss* boss = session->Registry().NewBoss(providerClass);
  if (boss == nullptr) return nullptr;
  InterfacePtr<IK2ServiceProvider> provider(boss, UseDefaultIID());
  // The InterfacePtr holds its own reference by now.
  boss->Release();
  return provider.forget();
}
