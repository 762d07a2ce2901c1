// A host session with the product's plug-ins, one new document, and helpers
// to point at its links, fill the asset cache and watch what the menu
// actions show and open.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "HostActions.h"
#include "HostFixture.h"
#include "UIDRef.h"
#include "vctest/ScopedEnvironment.h"

class MenuActionsTest : public vctest::HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  IDataBase* document() const { return document_.GetDataBase(); }
  // A link of the document to a resource for `uri` (one resource per URI).
  UID AddLink(const std::string& uri);
  UID ResourceOf(UID link) const;
  // Makes the document the front one with `links` selected and `contextLink`
  // the row under the context menu.
  void Point(const std::vector<UID>& links, UID contextLink = kInvalidUID);

  static int16 State(ActionID action) { return vchost::Actions::StateOf(action); }
  // Performs the action, pressing `button` in every alert (0: the default).
  void Choose(ActionID action, int16 button = 0);
  // The alerts shown since the last Choose.
  std::vector<vchost::Alerts::Record> Alerts() const { return vchost::Alerts::Recorded(); }

  std::filesystem::path CacheFolder() const;
  // A file of `bytes` bytes (sparse) in the cache folder.
  void PutInCache(const std::string& name, uint64 bytes) const;

  // The web addresses the browser was started with, one record per start,
  // waiting until at least `count` are there (at most 20 seconds).
  std::vector<std::string> BrowserStarts(std::size_t count) const;

 private:
  UIDRef document_;
  vctest::ScopedEnvironment environment_;
  std::filesystem::path browserRecords_;
};
