/*
 * Builds two key pairs and two X.509 certificates with OpenSSL and saves them as PEM, except for
 * the CA's private key, which stays in memory and is gone after construction. The CA comes first,
 * because the server certificate takes its issuer name, authority key identifier and signature
 * from it. Both follow one order: key, unsigned certificate, issuer name, extensions, signature.
 * Signing comes last because the signature covers all the earlier fields. Failed calls become
 * exceptions through check, and the unique_ptr wrappers then release what was already made.
 */
#include "vctest/TestCertificateAuthority.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vctest {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ExtensionDeleter {
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;
using Bio = std::unique_ptr<BIO, BioDeleter>;
using Extension = std::unique_ptr<X509_EXTENSION, ExtensionDeleter>;

// Both offsets are in seconds: 3600 before now and 172800 after. The early start lets a peer whose
// clock runs slightly behind accept the certificate.
constexpr long kValidBeforeNow = 60L * 60L;
constexpr long kValidAfterNow = 2L * 24L * 60L * 60L;

[[noreturn]] void failWithOpenSslError(const std::string& what)
{
    std::string message = "TestCertificateAuthority: " + what;
    unsigned long error;
    // ERR_get_error removes the oldest entry from the calling thread's queue and returns 0 once it
    // is empty, so the loop reports every queued error and leaves none to confuse a later failure.
    while ((error = ERR_get_error()) != 0) {
        char text[256];
        ERR_error_string_n(error, text, sizeof(text));
        message += "; ";
        message += text;
    }
    throw std::runtime_error(message);
}

void check(bool succeeded, const char* what)
{
    if (!succeeded)
        failWithOpenSslError(what);
}

Key makeKey()
{
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "EC P-256 key generation failed");
    return key;
}

void setRandomSerial(X509* certificate)
{
    // Sixteen bytes with the top bit cleared leave 127 random bits, so serials don't collide in
    // practice without any stored counter.
    unsigned char bytes[16];
    check(RAND_bytes(bytes, sizeof(bytes)) == 1, "RAND_bytes failed");
    bytes[0] &= 0x7f;  // keep the serial positive
    BIGNUM* number = BN_bin2bn(bytes, sizeof(bytes), nullptr);
    check(number != nullptr, "BN_bin2bn failed");
    const bool converted = BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)) != nullptr;
    // Freed before the result is checked, because number is a raw pointer and check may throw.
    BN_free(number);
    check(converted, "BN_to_ASN1_INTEGER failed");
}

// A certificate for `key` named `commonName`, without extensions or signature yet.
Certificate makeUnsignedCertificate(EVP_PKEY* key, const std::string& commonName)
{
    Certificate certificate(X509_new());
    check(certificate != nullptr, "X509_new failed");
    check(X509_set_version(certificate.get(), X509_VERSION_3) == 1, "X509_set_version failed");
    setRandomSerial(certificate.get());
    check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kValidBeforeNow) != nullptr, "notBefore failed");
    check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidAfterNow) != nullptr, "notAfter failed");
    check(X509_set_pubkey(certificate.get(), key) == 1, "X509_set_pubkey failed");
    // This points into the certificate, so adding entries edits its subject directly, and the name
    // must not be freed here.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("VarnelConnector tests"), -1, -1, 0) == 1,
          "subject O failed");
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1,
          "subject CN failed");
    return certificate;
}

// Adds extensions in OpenSSL's configuration syntax; `issuer` is the signing
// certificate (the certificate itself for the self-signed CA).
void addExtensions(X509* certificate, X509* issuer, const std::vector<std::pair<int, const char*>>& extensions)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context tells computed values which certificates to read: "hash" uses the public key of
    // certificate, "keyid" the identifier of issuer. The public key must therefore be set before
    // this runs.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    for (const auto& [identifier, value] : extensions) {
        Extension extension(X509V3_EXT_conf_nid(nullptr, &context, identifier, value));
        check(extension != nullptr, "cannot make an X509 v3 extension");
        // X509_add_ext stores a copy, so the wrapper still frees its own extension.
        check(X509_add_ext(certificate, extension.get(), -1) == 1, "X509_add_ext failed");
    }
}

std::string certificatePem(X509* certificate)
{
    Bio bio(BIO_new(BIO_s_mem()));
    check(bio != nullptr && PEM_write_bio_X509(bio.get(), certificate) == 1, "PEM_write_bio_X509 failed");
    char* data = nullptr;
    // data points into the BIO's own memory and has no terminating null, so the string is copied
    // by length before bio is released.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

std::string privateKeyPem(EVP_PKEY* key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    // With a null cipher the key is written unencrypted, so a server can load it without a
    // passphrase.
    check(bio != nullptr &&
              PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "PEM_write_bio_PrivateKey failed");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName) : folder_("vctest-ca")
{
    const Key caKey = makeKey();
    const Certificate ca = makeUnsignedCertificate(caKey.get(), commonName);
    check(X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) == 1, "CA issuer failed");
    // CA:TRUE and keyCertSign are what let a verifier accept this certificate as the issuer of
    // another.
    addExtensions(ca.get(), ca.get(),
                  {{NID_basic_constraints, "critical,CA:TRUE"},
                   {NID_key_usage, "critical,keyCertSign,cRLSign"},
                   {NID_subject_key_identifier, "hash"}});
    // X509_sign returns the signature's size, or 0 on failure, hence the test for more than 0
    // instead of 1.
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "signing the CA certificate failed");

    const Key serverKey = makeKey();
    const Certificate server = makeUnsignedCertificate(serverKey.get(), "localhost");
    check(X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get())) == 1, "server issuer failed");
    // The issuer is now the CA, so keyid:always copies the CA's subject key identifier. That
    // extension has to be on the CA already; if it were absent, "always" would make this call
    // fail.
    addExtensions(server.get(), ca.get(),
                  {{NID_basic_constraints, "critical,CA:FALSE"},
                   {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                   {NID_ext_key_usage, "serverAuth"},
                   {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                   {NID_subject_key_identifier, "hash"},
                   {NID_authority_key_identifier, "keyid:always"}});
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "signing the server certificate failed");

    const auto readable = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    caCertificatePath_ = folder_.writeFile("ca.pem", certificatePem(ca.get()), readable);
    serverCertificatePath_ = folder_.writeFile("server.pem", certificatePem(server.get()), readable);
    // Keeps writeFile's default owner-only permissions, unlike the two certificates.
    serverKeyPath_ = folder_.writeFile("server-key.pem", privateKeyPem(serverKey.get()));
}

}  // namespace vctest
