/*
 * Makes a small certificate chain with OpenSSL and writes it as PEM files for a local TLS server.
 * The constructor creates the folder and runs Make(), which generates two keys, self-signs the
 * authority, signs the server certificate with the authority's key and writes three files. Any
 * failure leaves valid_ false, so callers check IsValid() before they use the paths. The
 * authority's private key is never written and goes away when Make() returns.
 */
#include "ThrowawayCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace korvex_sim_test {

namespace {

using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertificatePointer = std::unique_ptr<X509, decltype(&X509_free)>;

// The pointer is null if key generation fails; Make() checks for that before it uses either key.
KeyPointer MakeKey() {
    return KeyPointer(EVP_EC_gen("P-256"), EVP_PKEY_free);
}

// The context tells OpenSSL which certificates are issuer and subject while it parses the text
// value; no configuration database is attached.
bool AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    if (extension == nullptr) {
        return false;
    }
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding worked.
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for subject name commonName and key, signed by issuerKey;
// issuer null makes it self-signed.
CertificatePointer MakeCertificate(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
                                   long serial, bool authority) {
    CertificatePointer certificate(X509_new(), X509_free);
    X509* raw = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(raw, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(raw), serial);
    // Validity starts an hour ago, so a small clock difference does not make the certificate "not
    // yet valid", and ends 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(raw), -3600);
    X509_gmtime_adj(X509_getm_notAfter(raw), 24 * 3600);
    X509_set_pubkey(raw, key);
    X509_NAME* name = X509_get_subject_name(raw);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // The issuer name is copied here, so for a self-signed certificate the subject name must
    // already be filled in.
    X509_set_issuer_name(raw, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer != nullptr ? issuer : raw;
    // The authority may sign certificates; the server certificate may not, and instead lists the
    // address and host name that clients compare with the URL.
    bool extended = authority ? AddExtension(raw, signer, NID_basic_constraints, "critical,CA:TRUE") &&
                                    AddExtension(raw, signer, NID_key_usage, "critical,keyCertSign,cRLSign")
                              : AddExtension(raw, signer, NID_basic_constraints, "critical,CA:FALSE") &&
                                    AddExtension(raw, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
                                    AddExtension(raw, signer, NID_ext_key_usage, "serverAuth");
    // Signing comes last because the signature covers every field and extension set above.
    if (!extended || X509_sign(raw, issuerKey, EVP_sha256()) == 0) {
        return CertificatePointer(nullptr, X509_free);
    }
    return certificate;
}

bool WriteCertificate(const std::string& path, X509* certificate) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    const bool written = PEM_write_X509(file, certificate) == 1;
    // fclose stands first so that it runs even after a failed write; its own result counts because
    // buffered data may only reach the disk here.
    return std::fclose(file) == 0 && written;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    const bool written = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(file) == 0 && written;
}

} // namespace

ThrowawayCertificates::ThrowawayCertificates() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvex-sim-tls-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards. On failure folder_ stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    folder_ = pattern;
    valid_ = Make();
}

ThrowawayCertificates::~ThrowawayCertificates() {
    if (!folder_.empty()) {
        std::error_code ignored;
        // The error_code overload reports file system errors through its argument instead of
        // throwing out of the destructor.
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool ThrowawayCertificates::Make() {
    KeyPointer authorityKey = MakeKey();
    KeyPointer serverKey = MakeKey();
    if (!authorityKey || !serverKey) {
        return false;
    }
    CertificatePointer authority =
        MakeCertificate("korvex-sim test CA", authorityKey.get(), nullptr, authorityKey.get(), 1, true);
    if (!authority) {
        return false;
    }
    CertificatePointer server =
        MakeCertificate("127.0.0.1", serverKey.get(), authority.get(), authorityKey.get(), 2, false);
    return server && WriteCertificate(AuthorityFile(), authority.get()) &&
           WriteCertificate(CertificateFile(), server.get()) && WriteKey(PrivateKeyFile(), serverKey.get());
}

} // namespace korvex_sim_test
