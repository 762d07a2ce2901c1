#pragma once

#include "vctest/TempFolder.h"

#include <filesystem>
#include <string>

namespace vctest {

// A throwaway certificate authority made at test time, and one server
// certificate it signed for 127.0.0.1 and localhost, written as PEM files into
// the object's temporary folder:
//   ca.pem          the CA certificate (basicConstraints CA:TRUE), to trust
//   server.pem      the server certificate (subjectAltName IP:127.0.0.1,
//                   DNS:localhost; extendedKeyUsage serverAuth)
//   server-key.pem  its private key (mode 0600)
// Keys are EC P-256; certificates are valid from an hour ago for two days.
// Each object is an independent CA, so a second one stands for "a CA the
// client does not trust".
//
// Thread: any thread, one at a time; the files stay until destruction.
class TestCertificateAuthority {
public:
    // Throws std::runtime_error when OpenSSL fails (the message holds its error).
    explicit TestCertificateAuthority(const std::string& commonName = "VarnelConnector Test CA");

    const std::filesystem::path& caCertificatePath() const { return caCertificatePath_; }
    const std::filesystem::path& serverCertificatePath() const { return serverCertificatePath_; }
    const std::filesystem::path& serverKeyPath() const { return serverKeyPath_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::filesystem::path caCertificatePath_;
    std::filesystem::path serverCertificatePath_;
    std::filesystem::path serverKeyPath_;
};

}  // namespace vctest
