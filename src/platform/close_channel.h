// The close channel of a running program: a local server named by the program's key (its title, the
// user and its program folder, as its SingleInstance lock). It answers every connection with that
// key on a line of its own, so another program knows it met this very program and not something
// else listening at the name. Another program (the upgrade program) asks the running one of a
// program folder to close by connecting and sending exactly "close" and a line end; the channel
// answers "closing" on a line once it has read that, and the asking program ends the connection.
#pragma once

#include "platform/file_acts.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace xylp {

class CloseChannel : public QObject {
    Q_OBJECT
public:
    CloseChannel(const QString& title, const QString& programFolder, QObject* parent = nullptr);

    // Starts listening. Whatever is at the channel's path is removed first (a socket left by a copy
    // that crashed, a file, a link, an empty folder), so call this only while holding the program's
    // SingleInstance lock; a folder with files in it is never emptied. False when the name cannot
    // be taken; obstacle() then says why.
    bool listen();
    // While listening: when the channel's path no longer leads to it (removed by hand or by a
    // cleaner of the folder, its folder too), it is made there again, as listen() makes it (so only
    // while holding the program's lock). False, with obstacle() saying why, when it cannot be.
    bool keep();
    QString serverName() const { return name_; }
    // After listen() failed: a sentence naming the channel's path and what keeps it from being
    // made there (a folder with files in it, something this user cannot remove).
    QString obstacle() const { return obstacle_; }

    // The server name for an exact title and program folder (the same in every program of the
    // user): a socket in instanceFolder() on Linux (empty when that cannot be had: nothing listens
    // then and nothing is asked), a pipe name on Windows.
    static QString serverNameFor(const QString& title, const QString& programFolder);

    // How long a program that listens is given to answer: a bound on a hang, not on its speed (a
    // program that listens answers within milliseconds, but a loaded machine, or an installer at
    // work beside it, can hold it up for seconds). Where nothing listens the answer is at once.
    static constexpr int kAnswerBoundMs = 10000;

    // Asks the program of programFolder listening under title to close. True only when that
    // program answered that it has read the request (its key, then "closing"); false when no such
    // program listens or it did not answer so within timeoutMs. Does not wait for the program to
    // end. The caller's events go on while it waits, as in answers().
    static bool requestClose(const QString& title, const QString& programFolder, int timeoutMs = kAnswerBoundMs);
    // Whether the program of programFolder listens under title: only its own answer (the line naming
    // its key) counts, never a connection alone. The caller's events go on while it waits, so a
    // channel of the caller's own thread answers too.
    static bool answers(const QString& title, const QString& programFolder, int timeoutMs = kAnswerBoundMs);

signals:
    void closeRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket* socket);

    bool clearPath();

    QString title_, programFolder_;
    QString name_;
    QByteArray answer_;  // the key, sent to every connection
    QString obstacle_;
    QLocalServer* server_ = nullptr;
    // The socket file listened at: what keep() looks for at the path.
    FileIdentity socket_;
};

}  // namespace xylp
