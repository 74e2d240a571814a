/*
 * Makes the keys and X.509 certificates for the local backend's TLS with OpenSSL and hands them on
 * as PEM text. The CA is either new or, for a folder, the one kept there when it passes the tests
 * in keptAuthority; on both paths issue then signs a certificate for a fresh server key with it. A
 * new CA is written to its folder only after issue has succeeded, so an OpenSSL failure in that
 * step leaves the folder's files as they were. Failed checks surface as std::runtime_error.
 */
#include "localbackend/TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tarvik::localbackend {

namespace {

// OpenSSL objects must go back through their own free functions. Held in a unique_ptr with these
// deleters, they are also released when check throws halfway.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test authority: ") + what);
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    return key;
}

// Adds one extension from OpenSSL's text form of its value. The context carries issuer and subject
// because some values are computed from them: "hash" for the subject key identifier is taken from
// the certificate's public key, which must be set before.
void extend(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    // The certificate takes a copy, placed last (-1), so the extension made here still has to be
    // freed.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Leaves issuer, extensions and signature to the caller. The signature must come last, as it
// covers the other fields and a later change would break it.
Cert newCertificate(EVP_PKEY* key, const char* commonName, long serial, long days = 30)
{
    Cert cert(X509_new());
    check(cert != nullptr, "certificate");
    // X.509 counts versions from zero: 2 means v3, the version that may carry extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour back lets a client whose clock runs slightly behind accept it. The default
    // 30 days end 30 * 24 * 3600 = 2592000 seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

std::string pem(X509* cert)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), cert) == 1, "pem");
    char* data = nullptr;
    // The bytes belong to the BIO and have no terminating zero, so they are copied by length
    // before it is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string pem(EVP_PKEY* key)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    // No cipher and no password: the key text is unencrypted, which is why writePrivate limits the
    // file's rights.
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "pem key");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// A CA of its own, valid for years: a client told to trust it goes on trusting the restarted backend.
std::pair<Key, Cert> newAuthority()
{
    Key caKey = newKey();
    Cert ca = newCertificate(caKey.get(), "tarvik local backend test CA", 1, 5L * 365);
    // Issuer and subject are the same name and the CA's own key signs below, which makes it a
    // self-signed root.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    extend(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    extend(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    extend(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "sign CA");
    return {std::move(caKey), std::move(ca)};
}

// Works the same for a new and a kept CA. The result holds the CA's certificate but not its key,
// so keptIn has to store that key itself.
TestAuthority issue(EVP_PKEY* caKey, X509* ca)
{
    const Key serverKey = newKey();
    // A serial of its own per start, so a client that kept the last server certificate sees a new one.
    const Cert server = newCertificate(serverKey.get(), "127.0.0.1", static_cast<long>(time(nullptr)));
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca));
    extend(server.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
    extend(server.get(), ca, NID_key_usage, "critical,digitalSignature");
    extend(server.get(), ca, NID_ext_key_usage, "serverAuth");
    // TLS clients compare the host they called with these names, so both the address and
    // "localhost" must be listed.
    extend(server.get(), ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    check(X509_sign(server.get(), caKey, EVP_sha256()) > 0, "sign server");
    return {pem(ca), pem(server.get()), pem(serverKey.get())};
}

// A file that cannot be opened gives an empty string, which the PEM readers in keptAuthority turn
// into a null key or certificate.
std::string readWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

// The CA kept in `folder`, when both files are there, the key is the user's alone, the key is
// the certificate's and the certificate holds for another day.
std::optional<std::pair<Key, Cert>> keptAuthority(const std::filesystem::path& folder)
{
    const auto keyPath = folder / TestAuthority::keyFileName;
    struct stat status {};
    // lstat does not follow a symbolic link, so a link in the key's place is refused too. The mask
    // covers group and others: 0600 & 077 is 0 and passes, 0640 & 077 is 040 and does not.
    if (lstat(keyPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid() ||
        (status.st_mode & 077) != 0)
        return std::nullopt;
    const std::string keyText = readWhole(keyPath), caText = readWhole(folder / "ca.pem");
    // These BIOs read the strings in place without copying, so keyText and caText must outlive
    // them.
    std::unique_ptr<BIO, BioFree> keyBio(BIO_new_mem_buf(keyText.data(), static_cast<int>(keyText.size())));
    std::unique_ptr<BIO, BioFree> caBio(BIO_new_mem_buf(caText.data(), static_cast<int>(caText.size())));
    Key key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    Cert ca(PEM_read_bio_X509(caBio.get(), nullptr, nullptr, nullptr));
    if (!key || !ca || X509_check_private_key(ca.get(), key.get()) != 1)
        return std::nullopt;
    time_t tomorrow = time(nullptr) + 24 * 3600;
    // The result is also 0 or less when the time cannot be read, and then a new CA is made as
    // well.
    if (X509_cmp_time(X509_get0_notAfter(ca.get()), &tomorrow) <= 0)
        return std::nullopt;
    return std::pair {std::move(key), std::move(ca)};
}

// Written beside its final name with no rights but the user's from the start, then moved there.
void writePrivate(const std::filesystem::path& path, const std::string& text)
{
    const auto partial = path.string() + ".partial";
    std::remove(partial.c_str());
    const int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    check(descriptor >= 0, "write CA key");
    // A short write counts as a failure. The descriptor is closed before either result is tested,
    // so it does not leak.
    const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = close(descriptor) == 0;
    check(written && closed && std::rename(partial.c_str(), path.c_str()) == 0, "write CA key");
}

} // namespace

// Touches no files: the CA's key is gone on return, so no further certificate can be issued under
// this CA.
TestAuthority TestAuthority::make()
{
    const auto [caKey, ca] = newAuthority();
    return issue(caKey.get(), ca.get());
}

TestAuthority TestAuthority::keptIn(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    if (auto kept = keptAuthority(folder))
        return issue(kept->first.get(), kept->second.get());
    auto [caKey, ca] = newAuthority();
    TestAuthority made = issue(caKey.get(), ca.get());
    // The key before the certificate: a certificate without its key is made again next time.
    writePrivate(folder / keyFileName, pem(caKey.get()));
    made.writeCA(folder);
    return made;
}

std::filesystem::path TestAuthority::writeCA(const std::filesystem::path& folder) const
{
    std::filesystem::create_directories(folder);
    const auto path = folder / "ca.pem";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << caCertificate;
    // Closing first flushes the buffer, so the test below also catches a write that failed late,
    // such as on a full disk.
    out.close();
    if (!out)
        throw std::runtime_error("test authority: cannot write " + path.string());
    return path;
}

} // namespace tarvik::localbackend
