// A small real HTTP server for tests: listens on 127.0.0.1 at a free port and answers GET requests
// from the bodies it was given; unknown paths get 404. It runs on the test's own event loop, so a
// test waits for results with QSignalSpy::wait or QTest::qWaitFor and asserts what they return, never
// with a blocking call. (Qt's QTRY_* macros only return from the test function when they time out:
// under GoogleTest the test then passes.)
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <limits>

class QTcpServer;
class QTcpSocket;

namespace xylp::test {

class HttpServer : public QObject {
public:
    struct Reply {
        QByteArray body;
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArrayList headers;     // further header lines, e.g. "Location: /other"
        int chunkBytes = 0;         // > 0: send the body in pieces of this size...
        int chunkDelayMs = 0;       // ...this many milliseconds apart (a slow server)
        qint64 abortAfterBytes = -1;  // >= 0: hang up after this many body bytes
        // >= 0 (or kEndless): the body is this many bytes made up as the client takes them, never
        // held whole, in place of body; kEndless never ends (until the client hangs up).
        qint64 madeUpBytes = -1;
        bool sendLength = true;     // false: no Content-Length; the body ends when the server hangs up
    };
    static constexpr qint64 kEndless = std::numeric_limits<qint64>::max();

    HttpServer();
    ~HttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    QString url(const QString& path) const;

    // Answers GET path with body (status 200, Content-Length sent). A path may carry a query
    // ("/d?x=1"): a request with exactly that query gets it before the path without a query.
    void serve(const QString& path, const QByteArray& body,
               const QByteArray& contentType = "application/octet-stream");
    void serve(const QString& path, const Reply& reply);
    void remove(const QString& path);

    // The paths requested so far, oldest first, each with its query when it had one.
    QStringList requests() const { return requests_; }
    // The header lines of each request so far, oldest first, in lower case ("accept-encoding: identity").
    QList<QByteArrayList> requestHeaders() const { return requestHeaders_; }

private:
    void accept();
    void answer(QTcpSocket* socket, const QString& path, const QString& target);

    QTcpServer* server_;
    QHash<QString, Reply> replies_;
    QStringList requests_;
    QList<QByteArrayList> requestHeaders_;
};

}  // namespace xylp::test
