#include "platform/ui/close_channel.h"

#include "platform/ui/instance_key.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace xylp {

namespace {
const QByteArray kCloseRequest = QByteArrayLiteral("close\n");
}  // namespace

CloseChannel::CloseChannel(const QString& title, QObject* parent)
    : QObject(parent), name_(serverNameFor(title)), server_(new QLocalServer(this))
{
    // Only the same user may ask the program to close.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CloseChannel::acceptConnections);
}

QString CloseChannel::serverNameFor(const QString& title)
{
    return instanceKey(title) + QStringLiteral("-close");
}

bool CloseChannel::listen()
{
    if (server_->isListening())
        return true;
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void CloseChannel::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The sender may have written and gone before the connection was taken.
        readRequest(socket);
    }
}

void CloseChannel::readRequest(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < kCloseRequest.size())
        return;
    const QByteArray request = socket->read(kCloseRequest.size());
    socket->disconnectFromServer();
    if (request == kCloseRequest)
        emit closeRequested();
}

bool CloseChannel::requestClose(const QString& title, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverNameFor(title));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kCloseRequest);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

}  // namespace xylp
