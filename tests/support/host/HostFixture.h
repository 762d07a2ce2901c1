// A host session with real plug-ins loaded by the real loader, in a
// sandboxed HOME. Tests derive from HostTest; each test gets a fresh home.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostSession.h"
#include "SandboxedHome.h"

namespace vctest {

// The build tree's folders of plug-ins (set by the build).
std::string ProductPlugInsFolder();
std::string TestPlugInsFolder(const std::string& variant);
std::string VchostProgram();

// One module for a test's own plug-ins folder: the built file, and the name
// it gets in the folder (empty: its own file name).
struct PlugInModule {
  std::string path;
  std::string nameInFolder;
};
// The product plug-in `file` ("VarnelConnector.so") of the build tree.
PlugInModule ProductPlugIn(const std::string& file);
// The test plug-in `file` of variant folder `variant`.
PlugInModule TestPlugIn(const std::string& variant, const std::string& file);

class HostTest : public ::testing::Test {
 protected:
  // Plug-ins the session loads; default the product's.
  virtual std::string PlugInsFolder() const { return ProductPlugInsFolder(); }
  // Add-in interfaces the session leaves out, so that a test plug-in can
  // stand in for one of a product plug-in; default none.
  virtual std::vector<vchost::WithheldInterface> Withheld() const { return {}; }
  // The product the host runs as; default InDesign.
  virtual vchost::Product HostProduct() const { return vchost::Product::kInDesign; }

  // Makes the folder "plugins" in the test's home holding exactly `modules`
  // (as symbolic links) and returns its path: a test chooses its plug-ins
  // instead of relying on which module the loader meets first.
  std::string MakePlugInsFolder(const std::vector<PlugInModule>& modules) const;

  void SetUp() override;
  // Quits a running session and expects no leaked object.
  void TearDown() override;

  // Starts a session (the test fails when it cannot start).
  void StartSession();
  // Quits and returns the leak report.
  std::vector<std::string> QuitSession();
  // Quits (expecting no leaks) and starts again on the same home.
  void RestartSession();

  vchost::HostSession& session() { return *session_; }
  bool HasSession() const { return session_ != nullptr; }
  const SandboxedHome& home() const { return *home_; }
  // Diagnostics the session printed.
  const std::vector<std::string>& diagnostics() const { return diagnostics_; }

 private:
  std::unique_ptr<SandboxedHome> home_;
  std::unique_ptr<vchost::HostSession> session_;
  std::vector<std::string> diagnostics_;
};

}  // namespace vctest
