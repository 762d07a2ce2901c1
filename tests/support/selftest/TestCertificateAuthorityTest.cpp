/*
 * Reads the files TestCertificateAuthority writes with OpenSSL itself and checks them
 * independently of any server. Certificates are loaded through readCertificate into owning
 * pointers, and verifiesAgainst builds a trust store with a single CA for each check. A second
 * authority serves as the counter-example, showing that trust comes from the issuer and not from
 * lax verification.
 */
#include "vctest/TestCertificateAuthority.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace vctest {
namespace {

struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

// Returns null both when the file cannot be opened and when it holds no readable PEM certificate;
// callers assert on the pointer before using it.
Certificate readCertificate(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return nullptr;
    Certificate certificate(PEM_read_X509(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    return certificate;
}

// Verifies `leaf` for TLS server use against `ca` as the only trust anchor.
bool verifiesAgainst(X509* leaf, X509* ca)
{
    X509_STORE* store = X509_STORE_new();
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    // The chain stops at the first step that fails, so an allocation or set-up error also reads as
    // "not verified". The store takes its own reference to `ca`, and the caller keeps ownership of
    // both certificates.
    bool verified = store != nullptr && context != nullptr && X509_STORE_add_cert(store, ca) == 1 &&
                    X509_STORE_CTX_init(context, store, leaf, nullptr) == 1 &&
                    X509_STORE_CTX_set_purpose(context, X509_PURPOSE_SSL_SERVER) == 1 &&
                    X509_verify_cert(context) == 1;
    // The context refers to the store and is freed first. Both calls accept null, so a failed
    // allocation needs no separate path.
    X509_STORE_CTX_free(context);
    X509_STORE_free(store);
    return verified;
}

TEST(TestCertificateAuthority, IssuesAServerCertificateTrustedOnlyThroughItself)
{
    const TestCertificateAuthority authority;
    const TestCertificateAuthority stranger("Another Test CA");
    const Certificate ca = readCertificate(authority.caCertificatePath());
    const Certificate otherCa = readCertificate(stranger.caCertificatePath());
    const Certificate server = readCertificate(authority.serverCertificatePath());
    ASSERT_TRUE(ca && otherCa && server);

    // 1 stands for a CA certificate marked so by its extensions, and 0 for one that is not a CA.
    // The server certificate must not be able to issue others.
    EXPECT_EQ(X509_check_ca(ca.get()), 1);
    EXPECT_EQ(X509_check_ca(server.get()), 0);
    EXPECT_TRUE(verifiesAgainst(server.get(), ca.get()));
    EXPECT_FALSE(verifiesAgainst(server.get(), otherCa.get()));

    // A client checks an address against the certificate's IP entries and a name against its DNS
    // entries, so both ways of reaching the server need their own match.
    EXPECT_EQ(X509_check_ip_asc(server.get(), "127.0.0.1", 0), 1);
    EXPECT_EQ(X509_check_host(server.get(), "localhost", 0, 0, nullptr), 1);
    // Guards against a certificate that would match whatever host is asked for.
    EXPECT_EQ(X509_check_host(server.get(), "example.com", 0, 0, nullptr), 0);
}

TEST(TestCertificateAuthority, WritesAPrivateKeyMatchingTheCertificate)
{
    const TestCertificateAuthority authority;
    const Certificate server = readCertificate(authority.serverCertificatePath());
    ASSERT_TRUE(server);
    std::FILE* file = std::fopen(authority.serverKeyPath().c_str(), "r");
    ASSERT_NE(file, nullptr);
    EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    ASSERT_NE(key, nullptr);
    // Compares the key with the public key in the certificate; a mismatched pair would keep a TLS
    // server from starting.
    EXPECT_EQ(X509_check_private_key(server.get(), key), 1);
    EVP_PKEY_free(key);

    // The private key may be read and written by its owner only, which is mode 0600.
    EXPECT_EQ(std::filesystem::status(authority.serverKeyPath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(authority.serverKeyPath().parent_path(), authority.folder());
}

}  // namespace
}  // namespace vctest
