// The close channel of a running program: a local server named by the program's key (its title, the
// user and its program folder, as its SingleInstance lock). Another program (the upgrade program)
// asks the running one of a program folder to close by connecting and sending "close".
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace xylp {

class CloseChannel : public QObject {
    Q_OBJECT
public:
    CloseChannel(const QString& title, const QString& programFolder, QObject* parent = nullptr);

    // Starts listening. A server file left by a copy that crashed is removed first, so call this
    // only while holding the program's SingleInstance lock. False when the name cannot be taken.
    bool listen();
    QString serverName() const { return name_; }

    // The server name for an exact title and program folder (the same in every program of the
    // user): a socket in instanceFolder() on Linux, a pipe name on Windows.
    static QString serverNameFor(const QString& title, const QString& programFolder);

    // Asks the program of programFolder listening under title to close. True when the request was
    // delivered; false when no such program listens or it did not answer within timeoutMs. Does
    // not wait for the program to end.
    static bool requestClose(const QString& title, const QString& programFolder, int timeoutMs = 1000);
    // Whether a program of programFolder listens under title (it is asked nothing).
    static bool answers(const QString& title, const QString& programFolder, int timeoutMs = 1000);

signals:
    void closeRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket* socket);

    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace xylp
