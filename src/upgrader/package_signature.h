// Ed25519 signatures of upgrade packages. The publisher signs the package with a private key that
// never leaves the publisher's machine; the upgrade program verifies the signature with the
// matching public key before the package may be opened. Keys and signatures travel here as raw
// bytes (a public key is 32 bytes, a signature 64); the private key is a PEM file (PKCS#8, the
// form `openssl genpkey -algorithm ed25519` writes and `openssl pkeyutl -sign -rawin` reads).
//
// This is the only place that uses the signature library: the upgrade program and the publisher's
// tool link it, the workstation does not.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace xylp::upgrader {

inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSignatureBytes = 64;

// True when signature is a valid Ed25519 signature of content under publicKey. False for a key or
// signature of the wrong length, or any mismatch.
bool verifySignature(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey);

// Makes a new key pair: writes the private key as PEM to privateKeyPath, which must not exist yet
// and must not lie inside a git working tree (the file is created readable by its owner only), and
// returns the 32-byte public key. On failure nothing is returned and error says why.
std::optional<QByteArray> makeKeyPair(const QString& privateKeyPath, QString* error);

// The 64-byte signature of the file's content with the Ed25519 private key in the PEM file.
std::optional<QByteArray> signFile(const QString& privateKeyPath, const QString& path, QString* error);

}  // namespace xylp::upgrader
