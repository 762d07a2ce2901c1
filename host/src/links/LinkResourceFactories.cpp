// The factories of the link-resource service providers, found by scheme.
#include "LinkResourceFactories.h"

#include <algorithm>

#include "InterfacePtr.h"
#include "objectmodel/Boss.h"
#include "session/Session.h"

namespace {

// Takes its argument by value, so the caller's string keeps its case.
WideString Lowered(WideString text) {
  text.ToLower();
  return text;
}

// A new factory object for each link-resource service provider, in load order.
std::vector<InterfacePtr<ILinkResourceFactory>> AllFactories() {
  std::vector<InterfacePtr<ILinkResourceFactory>> factories;
  host::Session* session = host::Session::Current();
  // Without a session there are no providers to ask, and callers see an empty list.
  if (session == nullptr) return factories;
  for (ClassID id : session->Services().Providers(kLinkResourceService)) {
    host::Boss* boss = session->Registry().NewBoss(id);
    if (boss == nullptr) continue;
    InterfacePtr<ILinkResourceFactory> factory(boss, UseDefaultIID());
    // The factory pointer holds its own reference by now, so this drops only the one from NewBoss.
    // A boss without the factory interface goes away here.
    boss->Release();
    if (factory) factories.push_back(std::move(factory));
  }
  return factories;
}

// The second argument must already be in lower case; only the factory's own schemes are lowered
// here.
bool Serves(const ILinkResourceFactory& factory, const WideString& lowered) {
  std::vector<WideString> schemes;
  factory.GetSchemes(schemes);
  return std::any_of(schemes.begin(), schemes.end(),
                     [&](const WideString& scheme) { return Lowered(scheme) == lowered; });
}

}  // namespace

ILinkResourceFactory* LinkResourceFactories::QueryFactory(const WideString& scheme) {
  const WideString lowered = Lowered(scheme);
  if (lowered.IsEmpty()) return nullptr;
  for (InterfacePtr<ILinkResourceFactory>& factory : AllFactories()) {
    // The first match in load order wins. forget hands its reference to the caller, who must
    // release it; the other factories are released with the temporary list.
    if (Serves(*factory, lowered)) return factory.forget();
  }
  return nullptr;
}

ILinkResourceFactory* LinkResourceFactories::QueryFactory(const URI& uri) {
  // A URI without a scheme has no factory, so the result is null.
  if (!uri.HasComponent(URI::kScheme)) return nullptr;
  return QueryFactory(uri.GetComponent(URI::kScheme));
}

std::vector<WideString> LinkResourceFactories::GetSchemes() {
  std::vector<WideString> all;
  for (const InterfacePtr<ILinkResourceFactory>& factory : AllFactories()) {
    std::vector<WideString> schemes;
    factory->GetSchemes(schemes);
    for (WideString& scheme : schemes) {
      WideString lowered = Lowered(scheme);
      // Schemes that differ only in case count as one, listed where it was first seen. The linear
      // search keeps load order, which a sorted set would lose.
      if (std::find(all.begin(), all.end(), lowered) == all.end()) all.push_back(std::move(lowered));
    }
  }
  return all;
}
