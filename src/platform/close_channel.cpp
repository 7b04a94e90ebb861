#include "platform/close_channel.h"

#include "platform/instance_key.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#ifndef _WIN32
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp {

namespace {
const QByteArray kCloseRequest = QByteArrayLiteral("close\n");
// What the channel answers once it has read a close request.
const QByteArray kCloseHeard = QByteArrayLiteral("closing\n");

// What the program of title and programFolder answers on its channel: its key, on a line.
QByteArray answerOf(const QString& title, const QString& programFolder)
{
    return instanceKey(title, programFolder).toLatin1() + '\n';
}

QString channelCannotBeMade(const QString& path, const QString& cause)
{
    return QStringLiteral("程序无法在“%1”建立关闭通道：%2。").arg(QDir::toNativeSeparators(path), cause);
}

// One exchange on the channel name: connects, sends request once connected (nothing when empty)
// and reads what the channel sends back until that is expected, or turns out to be something
// else, the channel ends, or timeoutMs has passed. True when exactly expected came back. The
// caller's events go on while it waits, so a channel of the caller's own thread takes part too.
bool exchange(const QString& name, const QByteArray& request, const QByteArray& expected, int timeoutMs)
{
    if (name.isEmpty()) return false;
    QLocalSocket socket;
    QEventLoop loop;
    QByteArray reply;
    const auto take = [&] {
        reply += socket.read(expected.size() - reply.size());
        if (reply.size() == expected.size() || !expected.startsWith(reply)) loop.quit();
    };
    // A connection is open only once it is made (a busy channel keeps it waiting): the request is
    // written then, never into a socket that is still connecting.
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        if (!request.isEmpty()) socket.write(request);
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, take);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    socket.connectToServer(name);
    if (socket.state() == QLocalSocket::UnconnectedState) return false;
    bound.start(timeoutMs);
    loop.exec();
    if (reply.size() < expected.size()) take();
    socket.abort();
    return reply == expected;
}

}  // namespace

CloseChannel::CloseChannel(const QString& title, const QString& programFolder, QObject* parent)
    : QObject(parent), title_(title), programFolder_(programFolder), name_(serverNameFor(title, programFolder)),
      answer_(answerOf(title, programFolder)), server_(new QLocalServer(this))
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
    // Beside the lock, in the user's private folder rather than the shared temporary folder; none
    // when that cannot be had.
    const QString folder = instanceFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
#endif
}

bool CloseChannel::listen()
{
    if (server_->isListening())
        return true;
    obstacle_.clear();
    if (name_.isEmpty()) {
        instanceFolder(&obstacle_);
        return false;
    }
    if (!clearPath())
        return false;
    if (server_->listen(name_)) {
#ifndef _WIN32
        socket_ = fileIdentity(name_, Follow::None);
#endif
        return true;
    }
    obstacle_ = channelCannotBeMade(name_, server_->errorString());
    return false;
}

bool CloseChannel::keep()
{
#ifdef _WIN32
    // A pipe's name cannot be taken from its server.
    return server_->isListening() || listen();
#else
    if (name_.isEmpty()) name_ = serverNameFor(title_, programFolder_);
    // (A socket is none of a file, a folder or a link.)
    if (const FileIdentity there = fileIdentity(name_, Follow::None);
        server_->isListening() && there.kind == PathKind::Other && sameFile(there, socket_))
        return true;
    // Its folder first, when that went too; the server listening at a name nobody can reach any
    // more is closed and listens again.
    if (instanceFolder(&obstacle_).isEmpty()) return false;
    server_->close();
    return listen();
#endif
}

#ifdef _WIN32
// A pipe's name holds nothing that outlives its process.
bool CloseChannel::clearPath() { return true; }
#else
bool CloseChannel::clearPath()
{
    // What a crashed copy left (its socket), or anything else put at the path, goes itself, never
    // what a link points to; a folder with files in it stays and is named.
    const QByteArray native = QFile::encodeName(name_);
    struct stat there {};
    if (::lstat(native.constData(), &there) != 0) {
        const int error = errno;
        if (error == ENOENT) return true;
        obstacle_ = channelCannotBeMade(name_, QStringLiteral("无法查看那里的东西（%1）").arg(qt_error_string(error)));
        return false;
    }
    const bool removed = S_ISDIR(there.st_mode) ? ::rmdir(native.constData()) == 0 : ::unlink(native.constData()) == 0;
    const int error = errno;
    if (removed || error == ENOENT) return true;
    if (S_ISDIR(there.st_mode) && (error == ENOTEMPTY || error == EEXIST)) {
        obstacle_ = QStringLiteral("关闭通道的位置“%1”上是一个含有文件的文件夹，程序不会清空它，也就无法在那里建立关闭通道。请移走这个文件夹。")
                        .arg(QDir::toNativeSeparators(name_));
        return false;
    }
    obstacle_ = channelCannotBeMade(name_, QStringLiteral("那里的东西删不掉（%1）").arg(qt_error_string(error)));
    return false;
}
#endif

void CloseChannel::acceptConnections()
{
    const QPointer<CloseChannel> alive(this);  // (a program may end its channel when asked to close)
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(answer_);
        // The sender may have written and gone before the connection was taken.
        readRequest(socket);
        if (!alive) return;
    }
}

void CloseChannel::readRequest(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < kCloseRequest.size())
        return;
    const QByteArray request = socket->read(kCloseRequest.size());
    if (request != kCloseRequest) {
        socket->disconnectFromServer();
        return;
    }
    // Heard: once the program has taken it in, the sender is told so, and ends the connection when
    // it has read that (a pipe whose listener ends it first may take back what was not read yet).
    // A program that went at once with its channel tells nothing.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const QPointer<QLocalSocket> told(socket);
    emit closeRequested();
    if (!told) return;
    told->write(kCloseHeard);
    told->flush();
}

bool CloseChannel::answers(const QString& title, const QString& programFolder, int timeoutMs)
{
    return exchange(serverNameFor(title, programFolder), {}, answerOf(title, programFolder), timeoutMs);
}

bool CloseChannel::requestClose(const QString& title, const QString& programFolder, int timeoutMs)
{
    return exchange(serverNameFor(title, programFolder), kCloseRequest, answerOf(title, programFolder) + kCloseHeard, timeoutMs);
}

}  // namespace xylp
