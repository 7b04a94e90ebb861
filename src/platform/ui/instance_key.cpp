#include "platform/ui/instance_key.h"

#include <QCryptographicHash>
#include <QDir>

namespace xylp {

namespace {
QString g_scope;
}  // namespace

QString instanceKey(const QString& title)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(title.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QDir::homePath().toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(g_scope.toUtf8());
    return QStringLiteral("xylp-") + QString::fromLatin1(hash.result().toHex().left(24));
}

InstanceScope::InstanceScope(const QString& scope) : previous_(g_scope)
{
    g_scope = scope;
}

InstanceScope::~InstanceScope()
{
    g_scope = previous_;
}

}  // namespace xylp
