// What the transfer tests against real servers share: a private log folder,
// a folder for downloaded files, no proxy variables, and request defaults.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "vctest/ScopedEnvironment.h"
#include "transfer/TransferRequests.h"
#include "vctest/NginxServer.h"
#include "vctest/TempFolder.h"
#include "vctest/TestCertificateAuthority.h"

using vctest::ScopedEnvironment;

namespace transfertest {

// An nginx serving http and https, the latter with a certificate signed by
// `authority`, which libcurl does not trust; `serverDirectives` go into its
// server block. The authority must outlive the server.
inline std::unique_ptr<vctest::NginxServer> StartNginxWithTLS(const vctest::TestCertificateAuthority& authority,
                                                             std::string serverDirectives = "") {
  vctest::NginxServer::Options options;
  options.tls = vctest::NginxServer::Tls{authority.serverCertificatePath(), authority.serverKeyPath()};
  options.serverDirectives = std::move(serverDirectives);
  return std::make_unique<vctest::NginxServer>(std::move(options));
}

class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.ClearProxyVariables();
    environment_.Set("XDG_DOCUMENTS_DIR", documents_.path().string());
  }

  // Settings as properties would give them, with bounds that end a broken
  // test instead of hanging it.
  static TransferSettings Settings() {
    TransferSettings settings;
    settings.propertiesAvailable = true;
    settings.verifyCertificate = true;
    settings.connectTimeout = 10;
    settings.transferTimeout = 120;
    settings.stallTimeout = 30;
    return settings;
  }

  DownloadRequest Download(const std::string& url, bool httpsLink = false) const {
    DownloadRequest request;
    request.settings = Settings();
    request.httpsLink = httpsLink;
    request.url = url;
    request.targetPath = (downloads_.path() / "VCHTTPtarget").string();
    request.resourceURIText = url;
    // The server asked plays the service: its own URL is the account URL,
    // so a token goes to it. Tests of the credential scope set another.
    request.accountURL = url;
    return request;
  }

  static StateRequest State(const std::string& url, bool httpsLink = false) {
    StateRequest request;
    request.httpsLink = httpsLink;
    request.connectTimeout = 10;
    request.stallTimeout = 30;
    request.url = url;
    request.resourceURIText = url;
    request.accountURL = url;  // the server asked plays the service, as in Download
    return request;
  }

  std::string LogText(const char* fileName) const {
    return vctest::TempFolder::readFile(documents_.path() / fileName);
  }
  std::string Downloaded() const { return vctest::TempFolder::readFile(downloads_.path() / "VCHTTPtarget"); }

  ScopedEnvironment environment_;
  vctest::TempFolder documents_{"transfer-docs"};
  vctest::TempFolder downloads_{"transfer-files"};
};

}  // namespace transfertest
