/*
 * Makes Ed25519 key pairs, signs a file's bytes with the private key and checks such signatures,
 * all through OpenSSL. makeKeyPair writes the private key to a new PEM file and hands back the raw
 * public key; signFile reads that PEM again and returns a detached signature, which
 * verifySignature checks against the raw public key. Key making and signing report a failure as an
 * empty result plus a text, while checking gives only true or false. OpenSSL's error queue is the
 * state they share, so it is emptied after use.
 */
#include "upgrader/package_signature.h"

#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace xylp::upgrader {

namespace {

// These deleters let unique_ptr release each OpenSSL object on every early return below.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// The library's last error as text (and its queue emptied), for messages to the publisher.
QString cryptoError(const char* what)
{
    // Takes the oldest queued entry, the one nearest the cause; clearing the rest keeps them out
    // of the text of a later failure. With an empty queue the code is 0 and the text is just what.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    QString text = QString::fromLatin1(what);
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        text += QStringLiteral(": ") + QString::fromLatin1(buf);
    }
    return text;
}

bool setError(QString* error, const QString& text)
{
    // error may be null when the caller wants no text.
    if (error) *error = text;
    return false;
}

const unsigned char* bytesOf(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

// The git working tree a path would lie in, or empty.
QString workingTreeOf(const QString& path)
{
    // Starts at the parent folder, so the file itself need not exist yet. A .git file counts as
    // well as a folder, since linked working trees and submodules have one.
    QDir dir = QFileInfo(path).absoluteDir();
    while (true) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral(".git")))) return dir.path();
        if (!dir.cdUp()) return {};
    }
}

Pkey readPrivateKey(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read the private key %1: %2").arg(path, f.errorString()));
        return nullptr;
    }
    const QByteArray pem = f.readAll();
    // The BIO reads pem's bytes in place, without a copy, so pem must outlive it.
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    Pkey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key) {
        setError(error, cryptoError("the private key file holds no readable PEM private key"));
        return nullptr;
    }
    // PEM can hold other kinds of key, such as RSA, which would load without error up to here.
    if (EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        setError(error, QStringLiteral("the private key in %1 is not an Ed25519 key").arg(path));
        return nullptr;
    }
    return key;
}

}  // namespace

bool verifySignature(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey)
{
    // Both lengths are settled first, so a truncated or empty signature or key is simply false.
    if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) return false;
    Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytesOf(publicKey), size_t(publicKey.size())));
    MdCtx ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing and takes the whole content in one
    // call. EVP_DigestVerify gives 0 for a mismatch and may give a negative value for an error, so
    // only 1 counts.
    const bool good = key && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                      EVP_DigestVerify(ctx.get(), bytesOf(signature), size_t(signature.size()), bytesOf(content),
                                       size_t(content.size())) == 1;
    // A failed check leaves entries queued, which cryptoError would otherwise report for a later,
    // unrelated failure.
    ERR_clear_error();
    return good;
}

std::optional<QByteArray> makeKeyPair(const QString& privateKeyPath, QString* error)
{
    // The private key goes nowhere it could be committed.
    if (const QString tree = workingTreeOf(privateKeyPath); !tree.isEmpty()) {
        setError(error, QStringLiteral("%1 lies inside the git working tree %2; keep the private key elsewhere")
                            .arg(privateKeyPath, tree));
        return std::nullopt;
    }
    PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY* made = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &made) != 1) {
        setError(error, cryptoError("cannot make a key pair"));
        return std::nullopt;
    }
    // Ownership passes from the raw pointer here; before this, a failed generation leaves nothing
    // to free.
    const Pkey key(made);
    QByteArray publicKey(kPublicKeyBytes, '\0');
    // Goes in as the buffer's capacity and comes back as the bytes written.
    size_t publicLen = size_t(publicKey.size());
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(publicKey.data()), &publicLen) != 1 ||
        publicLen != size_t(kPublicKeyBytes)) {
        setError(error, cryptoError("cannot read the public key"));
        return std::nullopt;
    }
    // The PEM is built in memory first, so a failure here leaves no file behind. The null cipher
    // writes it unencrypted.
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        setError(error, cryptoError("cannot write the private key"));
        return std::nullopt;
    }
    char* pemData = nullptr;
    // pemData points into the BIO's own buffer, so bio must live until the write is done.
    const long pemLen = BIO_get_mem_data(bio.get(), &pemData);
    QFile out(privateKeyPath);
    // A new file only, so an existing key is never replaced; owner-only from the start.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        setError(error, QStringLiteral("cannot create %1: %2").arg(privateKeyPath, out.errorString()));
        return std::nullopt;
    }
    // The flush brings out a write error, such as a full disk, before the public key is returned.
    if (out.write(pemData, pemLen) != pemLen || !out.flush()) {
        // Closed first because Windows does not remove an open file; NewOnly ensures the file
        // removed is the one made here.
        out.close();
        QFile::remove(privateKeyPath);
        setError(error, QStringLiteral("cannot write %1").arg(privateKeyPath));
        return std::nullopt;
    }
    return publicKey;
}

std::optional<QByteArray> signFile(const QString& privateKeyPath, const QString& path, QString* error)
{
    // On failure readPrivateKey has already set the error text.
    const Pkey key = readPrivateKey(privateKeyPath, error);
    if (!key) return std::nullopt;
    const std::optional<QByteArray> content = readWholeFile(path);
    if (!content) {
        setError(error, QStringLiteral("cannot read %1").arg(path));
        return std::nullopt;
    }
    MdCtx ctx(EVP_MD_CTX_new());
    QByteArray signature(kSignatureBytes, '\0');
    size_t len = size_t(signature.size());
    // Signs in one call, as Ed25519 has no piecewise form here, so the whole file is held in
    // memory.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &len, bytesOf(*content),
                       size_t(content->size())) != 1 ||
        len != size_t(kSignatureBytes)) {
        setError(error, cryptoError("cannot sign"));
        return std::nullopt;
    }
    return signature;
}

}  // namespace xylp::upgrader
