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

class HostTest : public ::testing::Test {
 protected:
  // Plug-ins the session loads; default the product's.
  virtual std::string PlugInsFolder() const { return ProductPlugInsFolder(); }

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
