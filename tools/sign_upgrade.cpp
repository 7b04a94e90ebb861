// The publisher's signing tool for upgrade packages (Ed25519).
//   sign_upgrade keygen <private key file>
//       makes a key pair: writes the private key (PEM, readable by its owner only) to a new file,
//       which may not lie inside a git working tree, and prints the public key as 64 hexadecimal
//       digits, the content of data/upgrade_key.pub.
//   sign_upgrade sign <private key file> <package>
//       prints the package's signature as 128 hexadecimal digits, the line of <package>.sig.
// The private key file is the form openssl reads, so `openssl pkeyutl -sign -rawin` signs alike.
#include "upgrader/package_signature.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: sign_upgrade keygen <private key file>\n"
                 "       sign_upgrade sign <private key file> <package>\n");
    return 2;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "sign_upgrade: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString error;
    if (args.size() == 2 && args[0] == u"keygen") {
        const auto publicKey = xylp::upgrader::makeKeyPair(args[1], &error);
        if (!publicKey) return fail(error);
        std::printf("%s\n", publicKey->toHex().constData());
        return 0;
    }
    if (args.size() == 3 && args[0] == u"sign") {
        const auto signature = xylp::upgrader::signFile(args[1], args[2], &error);
        if (!signature) return fail(error);
        std::printf("%s\n", signature->toHex().constData());
        return 0;
    }
    return usage();
}
