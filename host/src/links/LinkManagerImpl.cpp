// The host's ILinkManager on a document's root object.
#include <algorithm>
#include <map>
#include <vector>

#include "databases/UIDVectorTransfer.h"
#include "CPMUnknown.h"
#include "IDThreading.h"
#include "IDataBase.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceStateUpdater.h"
#include "IPMStream.h"
#include "InterfacePtr.h"
#include "LinkResourceFactories.h"
#include "PlugIn.h"
#include "links/LinkResourceProviders.h"

namespace host {

// Keeps the UIDs of the document's resources and links in creation order.
// Main thread only.
class LinkManagerImpl : public CPMUnknown<ILinkManager> {
 public:
  explicit LinkManagerImpl(IPMUnknown* boss) : CPMUnknown<ILinkManager>(boss) {}

  UID CreateResource(const URI& uri) override {
    IDataBase* database = ::GetDataBase(this);
    if (database == nullptr) return kInvalidUID;
    for (UID existing : resources_) {
      InterfacePtr<ILinkResource> resource(database, existing, UseDefaultIID());
      if (resource && resource->GetURI() == uri) return existing;
    }
    UID uid = database->NewUID(kLinkResourceBoss);
    InterfacePtr<ILinkResource> resource(database, uid, UseDefaultIID());
    if (!resource) return kInvalidUID;
    resource->SetURI(uri);
    PreDirty();
    resources_.push_back(uid);
    return uid;
  }

  UID CreateLink(UID resource) override {
    IDataBase* database = ::GetDataBase(this);
    if (database == nullptr || !IsResource(resource)) return kInvalidUID;
    UID uid = database->NewUID(kLinkBoss);
    InterfacePtr<ILink> link(database, uid, UseDefaultIID());
    if (!link) return kInvalidUID;
    link->SetResource(resource);
    InterfacePtr<ILinkResource> used(database, resource, UseDefaultIID());
    if (used) link->SetResourceStamp(used->GetStamp());
    PreDirty();
    links_.push_back(uid);
    return uid;
  }

  UID CreateNestedLink(UID parentLink, UID resource) override {
    if (!IsLink(parentLink)) return kInvalidUID;
    UID uid = CreateLink(resource);
    if (uid == kInvalidUID) return kInvalidUID;
    nested_.push_back(Nesting{uid, parentLink});
    return uid;
  }

  ErrorCode DeleteLink(UID link) override {
    IDataBase* database = ::GetDataBase(this);
    if (!IsLink(link) || database == nullptr) return kFailure;
    UIDList inside(database);
    GetNestedLinks(link, inside);
    UID resource = GetResourceOfLink(link);
    PreDirty();
    // The link leaves the list before its nested links go, so that a nesting
    // that loops back (a damaged document) ends instead of recursing.
    std::erase(links_, link);
    std::erase_if(nested_, [link](const Nesting& entry) { return entry.link == link; });
    for (UID nested : inside.UIDs()) DeleteLink(nested);
    std::erase_if(nested_, [link](const Nesting& entry) { return entry.parent == link; });
    database->DeleteUID(link);
    DeleteResourceIfUnused(resource);
    return kSuccess;
  }

  ErrorCode DeleteResourceIfUnused(UID resource) override {
    IDataBase* database = ::GetDataBase(this);
    if (database == nullptr || !IsResource(resource)) return kFailure;
    UIDList users(database);
    GetLinksOfResource(resource, users);
    if (!users.IsEmpty()) return kFailure;
    PreDirty();
    ForgetResourceProviders(resource);
    std::erase(resources_, resource);
    database->DeleteUID(resource);
    return kSuccess;
  }

  bool16 IsResource(UID uid) const override {
    return std::find(resources_.begin(), resources_.end(), uid) != resources_.end() ? kTrue : kFalse;
  }

  ILinkResource* QueryResourceByUID(UID uid) const override {
    if (!IsResource(uid)) return nullptr;
    InterfacePtr<ILinkResource> resource(::GetDataBase(this), uid, UseDefaultIID());
    return resource.forget();
  }

  ILink* QueryLinkByUID(UID uid) const override {
    if (!IsLink(uid)) return nullptr;
    InterfacePtr<ILink> link(::GetDataBase(this), uid, UseDefaultIID());
    return link.forget();
  }

  void GetNestedLinks(UID link, UIDList& nested) const override {
    for (const Nesting& entry : nested_) {
      if (entry.parent == link) nested.Append(entry.link);
    }
  }

  UID GetParentLink(UID link) const override {
    for (const Nesting& entry : nested_) {
      if (entry.link == link) return entry.parent;
    }
    return kInvalidUID;
  }

  UID GetResourceOfLink(UID link) const override {
    InterfacePtr<ILink> found(::GetDataBase(this), link, UseDefaultIID());
    return found ? found->GetResource() : kInvalidUID;
  }

  void GetLinks(UIDList& links) const override {
    for (UID uid : links_) links.Append(uid);
  }

  void GetLinksOfResource(UID resource, UIDList& links) const override {
    IDataBase* database = ::GetDataBase(this);
    for (UID uid : links_) {
      InterfacePtr<ILink> link(database, uid, UseDefaultIID());
      if (link && link->GetResource() == resource) links.Append(uid);
    }
  }

  void QueryResources(const LinkResourceQuery& query, UIDList& resources) const override {
    IDataBase* database = ::GetDataBase(this);
    for (UID uid : resources_) {
      InterfacePtr<ILinkResource> resource(database, uid, UseDefaultIID());
      if (resource && query.Matches(resource->GetURI())) resources.Append(uid);
    }
  }

  ILinkResourceHandler* QueryResourceHandler(UID resource) override {
    const LinkResourceProviders::Entry* providers = ProvidersOf(resource);
    if (providers == nullptr || !providers->handler) return nullptr;
    providers->handler->AddRef();
    return providers->handler.get();
  }

  ILinkResourceStateUpdater* QueryResourceStateUpdater(UID resource) override {
    const LinkResourceProviders::Entry* providers = ProvidersOf(resource);
    if (providers == nullptr || !providers->updater) return nullptr;
    providers->updater->AddRef();
    return providers->updater.get();
  }

  void ForgetResourceProviders(UID resource) override { providers_.Forget(UIDRef(::GetDataBase(this), resource)); }

  int32 GetLinkCount() const override { return static_cast<int32>(links_.size()); }
  int32 GetResourceCount() const override { return static_cast<int32>(resources_.size()); }

  // Count and UIDs of the resources, then of the links, then the nesting:
  // count and pairs (nested link, link it is nested in). A document written
  // before links could nest ends after the links and reads as none nested.
  void ReadWrite(IPMStream* stream, ImplementationID) {
    TransferLists(stream);
    // Undo and redo read the lists again: resources they took away lose
    // their providers; those they bring back get new ones on first use.
    if (stream->IsReading()) providers_.KeepOnly(::GetDataBase(this), resources_);
  }

 private:
  void TransferLists(IPMStream* stream) {
    TransferUIDVector(stream, resources_);
    TransferUIDVector(stream, links_);
    if (stream->IsReading() && stream->GetPosition() >= stream->GetSize()) {
      nested_.clear();
      return;
    }
    std::vector<UID> pairs;
    for (const Nesting& entry : nested_) {
      pairs.push_back(entry.link);
      pairs.push_back(entry.parent);
    }
    TransferUIDVector(stream, pairs);
    if (!stream->IsReading() || stream->GetStreamState() != IPMStream::kStreamStateGood) return;
    nested_.clear();
    for (std::size_t index = 0; index + 1 < pairs.size(); index += 2) nested_.push_back(Nesting{pairs[index], pairs[index + 1]});
  }

  // One nested link and the link whose content holds it.
  struct Nesting {
    UID link;
    UID parent;
  };

  bool IsLink(UID uid) const { return std::find(links_.begin(), links_.end(), uid) != links_.end(); }



  // The resource's providers for its current URI, made when there are none
  // yet; null when `resource` is not a resource.
  const LinkResourceProviders::Entry* ProvidersOf(UID resource) {
    VC_ASSERT_MAIN_THREAD();
    IDataBase* database = ::GetDataBase(this);
    if (database == nullptr || !IsResource(resource)) return nullptr;
    InterfacePtr<ILinkResource> object(database, resource, UseDefaultIID());
    if (!object) return nullptr;
    return &providers_.Get(UIDRef(database, resource), object->GetURI());
  }

  std::vector<UID> resources_;
  std::vector<UID> links_;
  std::vector<Nesting> nested_;
  LinkResourceProviders providers_;  // in memory only
};

CREATE_PERSIST_PMINTERFACE(LinkManagerImpl, kLinkManagerImpl.Get());

}  // namespace host
