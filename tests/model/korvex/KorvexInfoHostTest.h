// A host session with the product's model plug-in and the fake Korvex
// facade, one new document, and helpers to make link resources in it.
#pragma once

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ILinkResourceInfo.h"
#include "InterfacePtr.h"
#include "UIDRef.h"

class KorvexInfoHostTest : public vctest::HostTest {
 protected:
  std::string PlugInsFolder() const override { return plugInsFolder_; }
  std::vector<vchost::WithheldInterface> Withheld() const override;
  void SetUp() override;

  IDataBase* document() const { return document_.GetDataBase(); }
  // A resource of the document for `uri` with `stamp`; an invalid reference
  // when the link manager refuses it (the test then fails).
  UIDRef CreateResource(const std::string& uri, const std::string& stamp = "");
  UIDRef CreateLink(UID resource);
  InterfacePtr<ILinkResourceInfo> InfoOf(const UIDRef& resource);
  // CreateResource, then ReadFromResource on its information.
  InterfacePtr<ILinkResourceInfo> ReadResource(const std::string& uri, const std::string& stamp = "");

  // The session's link preference, set through its command (0 low, 1 high).
  void SetLinkPreference(int32 resolution);
  // The account URL of the (fake) Korvex facade.
  void SetAccountURL(const std::string& url);

 private:
  std::string plugInsFolder_;
  UIDRef document_;
};
