#include "platform/whole_file.h"
#include "upgrader/package_signature.h"
#include "upgrader/signing_key.h"
#include "upgrader/upgrade_course.h"
#include "support/disk_use.h"
#include "support/needs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

// The check the upgrade program makes: the file's bytes, read once, verified in memory.
bool fileVerifies(const QString& path, const QByteArray& signature, const QByteArray& publicKey)
{
    const std::optional<QByteArray> content = readWholeFile(path);
    return content && upgrader::verifySignature(*content, signature, publicKey);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The output of a shell pipeline run in dir; empty when it fails.
QByteArray pipeline(const QTemporaryDir& dir, const QString& command)
{
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("bash"), {QStringLiteral("-o"), QStringLiteral("pipefail"), QStringLiteral("-c"), command});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << command.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// The key shipped in the program folder is one key of 32 bytes, written as 64 hexadecimal digits,
// and the build puts it into the assembled program folder.
TEST(PackageSignature, TheShippedPublicKeyIsAKey)
{
    QFile shipped(QStringLiteral(XYLP_SOURCE_DIR "/program/data/upgrade_key.pub"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    EXPECT_EQ(text.trimmed().size(), 64);
    const auto key = upgrader::publicKeyFromText(text);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), upgrader::kPublicKeyBytes);
    EXPECT_NE(*key, QByteArray(32, '\0'));
    EXPECT_EQ(upgrader::publisherKey(QStringLiteral(XYLP_PROGRAM_DIR), {}), key);
}

TEST(PackageSignature, KeyAndSignatureTexts)
{
    const QByteArray key(64, 'a');
    EXPECT_EQ(upgrader::publicKeyFromText(key + "\n"), QByteArray(32, '\xaa'));
    EXPECT_EQ(upgrader::publicKeyFromText(" " + QByteArray(64, 'B') + "\r\n"), QByteArray(32, '\xbb'));
    EXPECT_EQ(upgrader::signatureFromText(QByteArray(128, '0')), QByteArray(64, '\0'));
    for (const QByteArray& bad : {QByteArray(), QByteArray(63, 'a'), QByteArray(65, 'a'), QByteArray(62, 'a') + "zz",
                                  QByteArray(32, 'a') + "\n" + QByteArray(32, 'a'), QByteArray(64, 'a') + "  upgrade_key"}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(upgrader::publicKeyFromText(bad));
        EXPECT_FALSE(upgrader::signatureFromText(bad + bad));
    }
}

// A signature verifies only for its own content under its own key.
TEST(PackageSignature, SignAndVerify)
{
    const SigningKey key;
    const SigningKey other;
    QTemporaryDir dir;
    const QByteArray content = "package\0bytes" + QByteArray(100000, 'x');
    const QString path = writeFile(dir, QStringLiteral("ssq_sj.msi"), content);
    QString error;
    const auto signature = upgrader::signFile(key.privateKey, path, &error);
    ASSERT_TRUE(signature) << error.toStdString();
    EXPECT_EQ(signature->size(), upgrader::kSignatureBytes);
    EXPECT_TRUE(fileVerifies(path, *signature, key.publicKey));
    EXPECT_FALSE(fileVerifies(path, *signature, other.publicKey));
    EXPECT_FALSE(fileVerifies(path, signature->left(63), key.publicKey));
    EXPECT_FALSE(fileVerifies(path, *signature, key.publicKey.left(31)));
    EXPECT_FALSE(fileVerifies(dir.filePath(QStringLiteral("missing")), *signature, key.publicKey));
    const QString changed = writeFile(dir, QStringLiteral("changed.msi"), content + "!");
    EXPECT_FALSE(fileVerifies(changed, *signature, key.publicKey));
    const QString empty = writeFile(dir, QStringLiteral("empty.msi"), {});
    const auto emptySignature = upgrader::signFile(key.privateKey, empty, &error);
    ASSERT_TRUE(emptySignature);
    EXPECT_TRUE(fileVerifies(empty, *emptySignature, key.publicKey));
    EXPECT_FALSE(fileVerifies(path, *emptySignature, key.publicKey));
}

// The private key file is readable by its owner alone.
TEST(PackageSignature, APrivateKeyFileIsItsOwnersAlone)
{
    XYLP_NEEDS_FILE_ACCESS_LISTS();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.pem"));
    QString error;
    ASSERT_TRUE(upgrader::makeKeyPair(path, &error)) << error.toStdString();
    const QFileDevice::Permissions permissions = test::filePermissions(path);
    EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                QFileDevice::WriteOther));
}

// The private key file is made only where nothing is and no git working tree holds it; a file
// that is no Ed25519 key does not sign. Keys go to temporary folders only.
TEST(PackageSignature, PrivateKeyFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.pem"));
    QString error;
    ASSERT_TRUE(upgrader::makeKeyPair(path, &error)) << error.toStdString();
    const QByteArray before = readFile(path);
    EXPECT_TRUE(before.startsWith("-----BEGIN PRIVATE KEY-----"));
    EXPECT_FALSE(upgrader::makeKeyPair(path, &error));
    EXPECT_EQ(readFile(path), before);

    // A working tree of the test's own: .git a folder (a clone) or a file (a worktree, a
    // submodule); a key at its top or below is refused and not written.
    for (const bool gitFile : {false, true}) {
        for (const char* where : {"key.pem", "sub/folder/key.pem"}) {
            SCOPED_TRACE(std::string(gitFile ? ".git file, " : ".git folder, ") + where);
            QTemporaryDir tree;
            if (gitFile)
                writeFile(tree, QStringLiteral(".git"), "gitdir: /elsewhere/.git/worktrees/tree\n");
            else
                ASSERT_TRUE(QDir(tree.path()).mkdir(QStringLiteral(".git")));
            ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("sub/folder")));
            const QString inTree = tree.filePath(QString::fromLatin1(where));
            error.clear();
            EXPECT_FALSE(upgrader::makeKeyPair(inTree, &error));
            EXPECT_TRUE(error.contains(QStringLiteral("git working tree"))) << error.toStdString();
            EXPECT_FALSE(QFileInfo::exists(inTree));
        }
    }

    const QString package = writeFile(dir, QStringLiteral("p"), "p");
    for (const QByteArray& notAKey : {QByteArray("not a key"), QByteArray()}) {
        const QString bad = writeFile(dir, QStringLiteral("bad.pem"), notAKey);
        EXPECT_FALSE(upgrader::signFile(bad, package, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(upgrader::signFile(dir.filePath(QStringLiteral("none.pem")), package, &error));
}

// The openssl command line and our own signing agree: the publisher's command signs exactly as
// signFile does (Ed25519 signatures are deterministic) and its line verifies; a key made by openssl
// signs with signFile and its public key, taken the README's way, verifies.
TEST(PackageSignature, TheOpensslCommandLineSignsAlike)
{
    for (const char* tool : {"openssl", "xxd"}) {
        XYLP_NEEDS(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                   tool << " (scripts/deps installs it)");
    }
    const SigningKey key;
    QTemporaryDir dir;
    const QByteArray content = QByteArray(5000, 'q') + "installer";
    const QString package = writeFile(dir, QStringLiteral("ssq_sj.msi"), content);

    const QByteArray line = pipeline(
        dir, QStringLiteral("openssl pkeyutl -sign -rawin -inkey '%1' -in ssq_sj.msi | xxd -p -c 64").arg(key.privateKey));
    EXPECT_EQ(line.count('\n'), 1);
    const auto signature = upgrader::signatureFromText(line);
    ASSERT_TRUE(signature) << line.toStdString();
    EXPECT_TRUE(fileVerifies(package, *signature, key.publicKey));
    QString error;
    EXPECT_EQ(upgrader::signFile(key.privateKey, package, &error), signature);

    pipeline(dir, QStringLiteral("openssl genpkey -algorithm ed25519 -out openssl.pem"));
    const auto opensslKey = upgrader::publicKeyFromText(
        pipeline(dir, QStringLiteral("openssl pkey -in openssl.pem -pubout -outform DER | tail -c 32 | xxd -p -c 64")));
    ASSERT_TRUE(opensslKey);
    const auto ours = upgrader::signFile(dir.filePath(QStringLiteral("openssl.pem")), package, &error);
    ASSERT_TRUE(ours) << error.toStdString();
    EXPECT_TRUE(fileVerifies(package, *ours, *opensslKey));
}

}  // namespace
}  // namespace xylp::test
