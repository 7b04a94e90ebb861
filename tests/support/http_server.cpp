/*
 * Takes in each connection on the loopback address, gathers the request until its header block is
 * whole, records it and answers from a table of replies. Control runs from accept() through the
 * readyRead handler to answer(), which writes a short body at once or leaves the socket to a
 * sender that goes on from the event loop. What belongs to one connection sits in shared pointers
 * held by its handlers, while the replies and the request records are shared by all connections.
 */
#include "support/http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace xylp::test {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Writes the body piece by piece, one piece per timer tick, then closes the connection.
void sendSlowly(QTcpSocket* socket, QByteArray body, int chunkBytes, int delayMs)
{
    // The socket owns the timer, so both go together when a disconnect deletes the socket.
    auto* timer = new QTimer(socket);
    timer->setInterval(delayMs);
    auto offset = std::make_shared<qint64>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, chunkBytes, offset] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        // mid() clips the last piece: 10 bytes in pieces of 4 go out as 4, 4 and 2, and the offset
        // of 12 then ends the sending.
        socket->write(body.mid(*offset, chunkBytes));
        *offset += chunkBytes;
        if (*offset >= body.size()) {
            timer->stop();
            // Bytes still waiting in the socket are sent before it closes.
            socket->disconnectFromHost();
        }
    });
    timer->start();
}

// Writes count made-up bytes (or without end), a piece whenever the socket has sent the last one,
// so that the server never holds more than one piece; then closes the connection.
void sendMadeUp(QTcpSocket* socket, qint64 count)
{
    static constexpr qint64 kPiece = 64 * 1024;
    const QByteArray piece(kPiece, 'x');
    auto left = std::make_shared<qint64>(count);
    auto more = [socket, piece, left] {
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0)
            return;
        // Reached only once the last piece has left: for 100000 bytes the pieces are 65536 and
        // 34464, then the connection closes. A count of 0 closes it right after the head.
        if (*left <= 0) {
            socket->disconnectFromHost();
            return;
        }
        const qint64 n = std::min<qint64>(*left, kPiece);
        socket->write(piece.constData(), n);
        // The endless count is never lowered, so it cannot run out.
        if (*left != HttpServer::kEndless)
            *left -= n;
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    // The head is usually still waiting here, so this call returns and bytesWritten starts the
    // first piece.
    more();
}

}  // namespace

HttpServer::HttpServer() : server_(new QTcpServer(this))
{
    // Port 0 lets the system choose a free one; isListening() tells whether this worked.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

HttpServer::~HttpServer() = default;

bool HttpServer::isListening() const
{
    return server_->isListening();
}

quint16 HttpServer::port() const
{
    return server_->serverPort();
}

QString HttpServer::url(const QString& path) const
{
    // The path goes in last, so a "%20" in it is not taken for a placeholder.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void HttpServer::serve(const QString& path, const QByteArray& body, const QByteArray& contentType)
{
    Reply reply;
    reply.body = body;
    reply.contentType = contentType;
    serve(path, reply);
}

void HttpServer::serve(const QString& path, const Reply& reply)
{
    // A second reply for the same path replaces the first. Keys are compared with decoded
    // requests: "/a b" answers "/a%20b".
    replies_.insert(path, reply);
}

void HttpServer::remove(const QString& path)
{
    replies_.remove(path);
}

void HttpServer::accept()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->contains("\r\n\r\n"))
                return;  // one request per connection; anything after it is ignored
            request->append(socket->readAll());
            const qsizetype end = request->indexOf("\r\n\r\n");
            // A request may arrive in several parts; the next readyRead adds to the same buffer.
            if (end < 0)
                return;
            // "GET /path?query HTTP/1.1"
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            const QByteArray target = words.size() >= 2 ? words[1] : QByteArray("/");
            QByteArray pathPart = target;
            if (const qsizetype q = pathPart.indexOf('?'); q >= 0)
                pathPart.truncate(q);
            // The query is cut off before decoding, so an encoded question mark stays in the path:
            // "/a%3Fb?x=1" gives "/a?b".
            const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(pathPart));
            const QString full = QString::fromUtf8(QByteArray::fromPercentEncoding(target));
            requests_ << full;
            QByteArrayList headers = request->left(end).toLower().split('\n');
            headers.removeFirst();
            for (QByteArray& line : headers) line = line.trimmed();
            requestHeaders_ << headers;
            answer(socket, path, full);
        });
    }
}

void HttpServer::answer(QTcpSocket* socket, const QString& path, const QString& target)
{
    Reply reply;
    if (auto it = replies_.constFind(target); it != replies_.constEnd()) {
        reply = *it;
    } else if (auto it = replies_.constFind(path); it != replies_.constEnd()) {
        reply = *it;
    } else {
        reply.status = 404;
        reply.body = "not found";
        reply.contentType = "text/plain";
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    // Measured before abortAfterBytes shortens the body: 100 bytes cut at 40 still announce 100,
    // so the client can tell that the transfer broke off.
    const qint64 length = reply.madeUpBytes >= 0 ? reply.madeUpBytes : reply.body.size();
    if (reply.sendLength && length != kEndless)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    for (const QByteArray& line : reply.headers)
        head += line + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.madeUpBytes >= 0) {
        sendMadeUp(socket, reply.madeUpBytes);
        return;
    }

    QByteArray body = reply.body;
    if (reply.abortAfterBytes >= 0)
        body.truncate(reply.abortAfterBytes);
    // A piece size of 0 would never move the offset on, so such a body is written whole below.
    if (reply.chunkBytes > 0 && !body.isEmpty()) {
        sendSlowly(socket, body, reply.chunkBytes, reply.chunkDelayMs);
        return;
    }
    socket->write(body);
    socket->disconnectFromHost();
}

}  // namespace xylp::test
