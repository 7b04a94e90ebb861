// The close channel of a running program: a local server named from the program's title. Another
// program (the upgrade program) asks the running one to close by connecting and sending "close".
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace xylp {

class CloseChannel : public QObject {
    Q_OBJECT
public:
    explicit CloseChannel(const QString& title, QObject* parent = nullptr);

    // Starts listening. A server file left by a copy that crashed is removed first, so call this
    // only while holding the program's SingleInstance lock. False when the name cannot be taken.
    bool listen();
    QString serverName() const { return name_; }

    // The server name for an exact title (the same title gives the same name in every program).
    static QString serverNameFor(const QString& title);

    // Asks the program listening under title to close. True when the request was delivered;
    // false when no such program listens or it did not answer within timeoutMs. Does not wait
    // for the program to end.
    static bool requestClose(const QString& title, int timeoutMs = 1000);

signals:
    void closeRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket* socket);

    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace xylp
