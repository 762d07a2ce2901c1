// The links-UI utilities: the link resources an action is aimed at, from the
// active context's selection and context link.
#include "CPMUnknown.h"
#include "IActiveContext.h"
#include "IDThreading.h"
#include "IDataBase.h"
#include "ILinkManager.h"
#include "ILinksUIUtils.h"
#include "ISession.h"
#include "InterfacePtr.h"
#include "PlugIn.h"
#include "session/Session.h"

namespace host {
namespace {

InterfacePtr<ILinkManager> LinkManagerOf(IDataBase* document) {
  if (document == nullptr) return {};
  return InterfacePtr<ILinkManager>(document, document->GetRootUID(), UseDefaultIID());
}

InterfacePtr<IActiveContext> SessionContext() {
  Session* session = Session::Current();
  if (session == nullptr) return {};
  return InterfacePtr<IActiveContext>(session->SessionBoss(), UseDefaultIID());
}

}  // namespace

class LinksUIUtilsImpl : public CPMUnknown<ILinksUIUtils> {
 public:
  explicit LinksUIUtilsImpl(IPMUnknown* boss) : CPMUnknown<ILinksUIUtils>(boss) {}

  UIDRef GetContextLinkResource(IActiveContext* context) const override {
    VC_ASSERT_MAIN_THREAD();
    InterfacePtr<IActiveContext> sessionContext;
    if (context == nullptr) {
      sessionContext = SessionContext();
      context = sessionContext.get();
    }
    if (context == nullptr) return kInvalidUIDRef;
    const UIDRef link = context->GetContextLink();
    InterfacePtr<ILinkManager> links = LinkManagerOf(link.GetDataBase());
    if (!links || !link.IsValid()) return kInvalidUIDRef;
    const UID resource = links->GetResourceOfLink(link.GetUID());
    return resource == kInvalidUID ? kInvalidUIDRef : UIDRef(link.GetDataBase(), resource);
  }

  void GetSelectedLinkResources(UIDList& list, int32 kind) const override {
    VC_ASSERT_MAIN_THREAD();
    InterfacePtr<IActiveContext> context = SessionContext();
    const UIDList selected = context ? context->GetSelectedLinks() : UIDList();
    list = UIDList(selected.GetDataBase());
    InterfacePtr<ILinkManager> links = LinkManagerOf(selected.GetDataBase());
    if (!links) return;
    for (UID link : selected.UIDs()) {
      const UID resource = links->GetResourceOfLink(link);
      if (resource == kInvalidUID) continue;
      const UID entry = kind == kSelectedLinks ? link : resource;
      if (!list.Contains(entry)) list.Append(entry);
    }
  }
};

CREATE_PMINTERFACE(LinksUIUtilsImpl, kLinksUIUtilsImpl.Get());

}  // namespace host
