// A throwaway Ed25519 key pair for one test, its private key in a temporary folder outside any
// working tree, and the signature lines it makes.
#pragma once

#include "upgrader/package_signature.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xylp::test {

struct SigningKey {
    QTemporaryDir dir;
    QString privateKey = dir.filePath(QStringLiteral("key.pem"));
    QByteArray publicKey;

    SigningKey()
    {
        QString error;
        publicKey = upgrader::makeKeyPair(privateKey, &error).value_or(QByteArray());
        EXPECT_EQ(publicKey.size(), 32) << error.toStdString();
    }
    QByteArray publicKeyLine() const { return publicKey.toHex() + '\n'; }
    // The signature of the bytes as the line of a .sig file.
    QByteArray signatureLine(const QByteArray& bytes) const
    {
        const QString path = dir.filePath(QStringLiteral("signed"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return {};
        f.close();
        QString error;
        const auto signature = upgrader::signFile(privateKey, path, &error);
        EXPECT_TRUE(signature) << error.toStdString();
        return signature ? signature->toHex() + '\n' : QByteArray();
    }
};

}  // namespace xylp::test
