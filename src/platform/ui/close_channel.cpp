#include "platform/ui/close_channel.h"

#include "platform/ui/instance_key.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace xylp {

namespace {
const QByteArray kCloseRequest = QByteArrayLiteral("close\n");
}  // namespace

CloseChannel::CloseChannel(const QString& title, const QString& programFolder, QObject* parent)
    : QObject(parent), name_(serverNameFor(title, programFolder)), server_(new QLocalServer(this))
{
    // Only the same user may ask the program to close. (A Windows pipe's default security already
    // lets only its creator, the system and administrators write to it.)
#ifndef _WIN32
    server_->setSocketOptions(QLocalServer::UserAccessOption);
#endif
    connect(server_, &QLocalServer::newConnection, this, &CloseChannel::acceptConnections);
}

QString CloseChannel::serverNameFor(const QString& title, const QString& programFolder)
{
    const QString name = instanceKey(title, programFolder) + QStringLiteral("-close");
#ifdef _WIN32
    return name;
#else
    // Beside the lock, in the user's private folder rather than the shared temporary folder.
    return instanceFolder() + u'/' + name;
#endif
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

bool CloseChannel::answers(const QString& title, const QString& programFolder, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverNameFor(title, programFolder));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.abort();
    return true;
}

bool CloseChannel::requestClose(const QString& title, const QString& programFolder, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverNameFor(title, programFolder));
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
