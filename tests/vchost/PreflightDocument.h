// Documents for the preflight and report tests, made in this process with the
// product's plug-ins: link resources with the stamps and states the state
// checks would have left, and their files put into the asset cache, so that
// vchost, run on the same home, finds them without any server. The test
// plug-in serving "vctest" (local files) places links on a page.
#pragma once

#include <string>
#include <vector>

#include "HostFixture.h"
#include "UIDRef.h"
#include "VchostRun.h"

class PreflightDocumentTest : public vctest::HostTest {
 protected:
  void SetUp() override;
  std::string PlugInsFolder() const override { return plugInsFolder_; }
  struct Placed {
    UID link = kInvalidUID;
    UID resource = kInvalidUID;
  };

  // Starts a session with a new document.
  void BeginDocument();
  // A resource of `uri` with `stamp`, `state` and `size`, and one current link to it.
  Placed Place(const std::string& uri, const std::string& stamp, int32 state = 0, uint64 size = 12);
  // A Korvex asset at the service's address "https://dam.test/v4/media/ID/NAME".
  Placed PlaceAsset(const std::string& id, const std::string& name, bool low, int32 state = 0, uint64 size = 12);
  // A local file of `content` placed on the first page through the host's Place.
  Placed PlaceLocalFile(const std::string& name, const std::string& content);
  // The resource's file of the resolution in force, or of its low-resolution
  // rendition, written into the asset cache.
  void PutInCache(UID resource, const std::string& content);
  void PutRenditionInCache(UID resource, const std::string& content);
  void SetSize(UID resource, uint64 size);
  // The resource changes after its link took its content: the link is out of date.
  void ChangeResource(UID resource);
  // Saves the document as NAME.vcdoc in the home, closes it and quits; its path.
  std::string SaveAndQuit(const std::string& name);

  // vchost with the same plug-ins.
  vctest::VchostResult Run(const std::vector<std::string>& arguments) const;

  static std::string AssetStamp(const std::string& id, bool low, const std::string& time = "133000000000000000");

 private:
  std::string plugInsFolder_;
  UIDRef document_;
};
