// A host session with the product's model plug-in, the stand-ins of the
// switch commands and the test plug-in (for its link command), one new
// document, its Links panel, and helpers to place Korvex and web links.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ILinkResource.h"
#include "ISwitchRecord.h"
#include "InterfacePtr.h"
#include "LinksPanel.h"
#include "UIDRef.h"

class LinksPanelHostTest : public vctest::HostTest {
 public:
  // What a placed resource is and how the host and the state checks left it.
  struct ResourceSetting {
    enum class Kind { kAsset, kWorkflow, kWeb } kind = Kind::kAsset;
    int32 resolution = 1;
    ILinkResource::ResourceState state = ILinkResource::kAvailable;
    ILinkResource::ResourceState secondaryState = ILinkResource::kAvailable;
    bool authenticated = true;
    bool authorized = true;
  };

 protected:
  std::string PlugInsFolder() const override { return plugInsFolder_; }
  void SetUp() override;
  // The switch-command stand-in defines the product's switch command classes,
  // so the product's own definitions of them are left out.
  std::vector<vchost::WithheldInterface> Withheld() const override {
    return {{"VarnelConnector", ClassID{0x164D10}, PMIID{0}, true}, {"VarnelConnector", ClassID{0x164D11}, PMIID{0}, true}};
  }
  void TearDown() override;

  IDataBase* document() const { return document_.GetDataBase(); }
  vchost::LinksPanel& panel() { return *panel_; }
  int32 korvexColumn() const { return korvexColumn_; }

  // A new resource (its information read from it, then set as `setting`
  // says) and one link to it; returns the resource's UID. `name` makes the URI unique.
  UID PlaceResource(const std::string& name, const ResourceSetting& setting);
  UID CreateResource(const std::string& name, const ResourceSetting& setting);
  UID LinkOf(UID resource) const;  // its first link
  UID CreateLink(UID resource);
  UID CreateNestedLink(UID parent, UID resource);

  // The Korvex cell of the row (link, resource); fails the test when the panel has no such row.
  vchost::LinksPanelCell KorvexCell(UID link, UID resource);
  std::vector<SwitchRequest> SwitchRequests();
  static std::string Translated(const char* key);
  // `prefix` followed by the decimal `number`, built by appending (GCC's
  // restrict warning misfires on a concatenation with to_string when optimising).
  static std::string Numbered(const char* prefix, int number);

 private:
  std::string plugInsFolder_;
  UIDRef document_;
  std::unique_ptr<vchost::LinksPanel> panel_;
  int32 korvexColumn_ = -1;
};
