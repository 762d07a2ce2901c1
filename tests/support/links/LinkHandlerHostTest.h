// A host session with the product's plug-ins, the Korvex simulator (signed
// in: account URL and tokens given to the facade) and an nginx, one new
// document, and helpers to make link resources and reach their handlers.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "UIDRef.h"
#include "korvex_sim/Simulator.h"
#include "vctest/NginxServer.h"

class LinkHandlerHostTest : public vctest::HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs before the session starts (the home exists already).
  virtual void PrepareHome() {}
  // nginx directives of the test's server block.
  virtual std::string NginxDirectives() const { return {}; }

  IDataBase* document() const { return document_.GetDataBase(); }
  void NewDocument();
  // A resource of the document for `uri`, with `stamp` set before its
  // handler is made.
  UIDRef Resource(const std::string& uri, const std::string& stamp = "");
  InterfacePtr<ILinkResourceHandler> HandlerOf(const UIDRef& resource);
  URI URIOf(const UIDRef& resource);
  // The handler's local file of the resource; empty when it failed.
  IDFile EnsureLocal(const UIDRef& resource, ErrorCode* result = nullptr);

  // Link resolution preference 1 (high) or 0 (low); before making resources.
  void SetLinkPreference(int32 resolution);
  void SetHTTPLogging(bool on);
  // An asset of the simulator and its URI, ending in `fileName`.
  std::string PutAsset(const std::string& id, const std::string& fileName, const std::string& original);
  std::vector<korvex_sim::JournalEntry> Journal() const { return simulator_.Journal(); }
  korvex_sim::Simulator& simulator() { return simulator_; }
  vctest::NginxServer& nginx() { return *nginx_; }
  const std::string& accessToken() const { return tokens_.accessToken; }
  std::filesystem::path CacheFolder() const;
  // Regular files of the cache folder, by name.
  std::vector<std::string> CacheFiles() const;
  std::string DownloadLog() const;

 private:
  korvex_sim::Simulator simulator_;
  korvex_sim::TokenPair tokens_;
  std::unique_ptr<vctest::NginxServer> nginx_;
  UIDRef document_;
};
