#pragma once

#include <string>

namespace korvex_sim_test {

// A certificate authority and a server certificate for 127.0.0.1 and
// localhost, made at test time in a fresh temporary folder (removed again by
// the destructor). Use on one thread.
class ThrowawayCertificates {
public:
    ThrowawayCertificates();
    ~ThrowawayCertificates();
    ThrowawayCertificates(const ThrowawayCertificates&) = delete;
    ThrowawayCertificates& operator=(const ThrowawayCertificates&) = delete;

    bool IsValid() const { return valid_; }
    const std::string& Folder() const { return folder_; }
    std::string AuthorityFile() const { return folder_ + "/ca.pem"; }
    std::string CertificateFile() const { return folder_ + "/server.pem"; }
    std::string PrivateKeyFile() const { return folder_ + "/server-key.pem"; }

private:
    bool Make();

    std::string folder_;
    bool valid_ = false;
};

} // namespace korvex_sim_test
