// The download control against a real HTTP server on 127.0.0.1.
#include "platform/ui/download_control.h"
#include "support/disk_use.h"
#include "support/http_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// Every signal of a control as one line of text, in the order raised.
class EventLog {
public:
    // The lambdas capture this and are connected without a receiver object, so Qt drops them only
    // when the control is destroyed. The log must therefore stay at its address, and the control
    // must raise nothing once the log is gone.
    explicit EventLog(DownloadControl& dl)
    {
        QObject::connect(&dl, &DownloadControl::DownloadStarted, [this] { lines << "started"; });
        QObject::connect(&dl, &DownloadControl::DownloadConnected, [this] { lines << "connected"; });
        QObject::connect(&dl, &DownloadControl::MimeTypeKnown, [this](const QString& t) { lines << "mime " + t; });
        QObject::connect(&dl, &DownloadControl::FileSizeKnown, [this](qint64 n) { lines << QString("size %1").arg(n); });
        // How many progress signals a transfer raises depends on timing, so a run of them becomes
        // a single "progress" line and tests can compare whole lists. The values of each signal
        // are still kept in progress.
        QObject::connect(&dl, &DownloadControl::DownloadProgress, [this](double f, qint64 n) {
            progress.push_back({f, n});
            if (lines.isEmpty() || lines.last() != "progress")
                lines << "progress";
        });
        QObject::connect(&dl, &DownloadControl::DownloadCancelled, [this] { lines << "cancelled"; });
        QObject::connect(&dl, &DownloadControl::DownloadError, [this](int c) { lines << QString("error %1").arg(c); });
        QObject::connect(&dl, &DownloadControl::DownloadComplete, [this](qint64 n) {
            lines << QString("complete %1").arg(n);
            ++completions;
        });
    }
    // Polls up to 200 times for 50 ms, about 10 seconds in all; qWait runs the event loop, without
    // which no network event would be handled. The count is the total since the log was made, not
    // the number of new completions. A failed or cancelled download also ends the wait, since it
    // raises its own "complete 0".
    bool waitForCompletion(int count = 1)
    {
        for (int i = 0; i < 200 && completions < count; ++i)
            QTest::qWait(50);
        return completions >= count;
    }

    QStringList lines;
    // Fraction done and bytes received, one pair per signal, in the order raised.
    std::vector<std::pair<double, qint64>> progress;
    int completions = 0;
};

// Builds numbered lines of 30 bytes each until the size is reached, then cuts the excess: 50000
// bytes take 1667 lines (50010 bytes) less the last 10. Because every line differs, a lost,
// repeated or swapped piece shows when the saved file is compared.
QByteArray sampleBody(int size)
{
    QByteArray body;
    for (int i = 0; body.size() < size; ++i)
        body += QByteArray::number(2003001 + i) + " 01 02 03 04 05 06 07\r\n";
    body.truncate(size);
    return body;
}

// A body handed out in pieces with a pause between them, so that a test can act while the transfer
// is still running.
test::HttpServer::Reply slowReply(int size, int chunkBytes, int chunkDelayMs)
{
    test::HttpServer::Reply reply;
    reply.body = sampleBody(size);
    reply.chunkBytes = chunkBytes;
    reply.chunkDelayMs = chunkDelayMs;
    return reply;
}

// Hidden files are listed too, so a temporary file whose name starts with a dot cannot escape the
// checks that nothing is left behind.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each test gets its own server, empty folder and logged control, so no file or event carries over
// from one test to the next.
class DownloadTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so a server that could not listen is
    // not mistaken for a failing download.
    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    // Returns as soon as the download is under way; the outcome comes later through the signals,
    // so callers wait on the log or on a spy.
    void start(const QString& url, const QString& folder)
    {
        dl.setDownloadURL(url);
        dl.setSaveFolder(folder);
        dl.StartDownload();
    }

    // The order of these members matters. The log connects to dl in its initialiser, so dl must
    // come first; destruction runs in reverse, so the control goes before the folder it writes to
    // and the server it talks to.
    test::HttpServer server;
    QTemporaryDir folder;
    DownloadControl dl;
    EventLog log{dl};
};

TEST_F(DownloadTest, AFileArrivesWholeWithItsEventsInOrder)
{
    const QByteArray body = sampleBody(300000);
    server.serve("/ssq/data_ssq.txt", body, "text/plain");
    start(server.url("/ssq/data_ssq.txt"), folder.path());
    EXPECT_TRUE(dl.isDownloading());
    EXPECT_EQ(log.lines, QStringList({"started"})) << "the rest arrives through the event loop";

    ASSERT_TRUE(log.waitForCompletion());
    EXPECT_EQ(log.lines, QStringList({"started", "connected", "mime text/plain", "size 300000", "progress",
                                      QString("complete 300000")}));
    EXPECT_FALSE(dl.isDownloading());
    EXPECT_EQ(readFile(folder.filePath("data_ssq.txt")), body);
    EXPECT_EQ(filesIn(folder.path()), QStringList({"data_ssq.txt"})) << "no temporary file is left";
    EXPECT_EQ(dl.targetPath(), folder.filePath("data_ssq.txt"));

    ASSERT_FALSE(log.progress.empty());
    // Byte counts may repeat but must not fall from one signal to the next; the last report must
    // stand for the whole file.
    for (size_t i = 1; i < log.progress.size(); ++i)
        EXPECT_LE(log.progress[i - 1].second, log.progress[i].second);
    EXPECT_DOUBLE_EQ(log.progress.back().first, 1.0);
    EXPECT_EQ(log.progress.back().second, 300000);
}

TEST_F(DownloadTest, ANewDownloadReplacesTheFileOfTheSameName)
{
    QFile old(folder.filePath("ver.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old text is longer than the new on purpose: writing over it in place without truncating
    // would leave "2.3.0 and a longer old text".
    old.write("2.2.0 and a longer old text");
    old.close();
    server.serve("/ssq/ver.txt", "2.3.0");
    start(server.url("/ssq/ver.txt"), folder.path());
    ASSERT_TRUE(log.waitForCompletion());
    EXPECT_EQ(log.lines.last(), "complete 5");
    EXPECT_EQ(readFile(folder.filePath("ver.txt")), "2.3.0");
    EXPECT_EQ(filesIn(folder.path()).size(), 1);
}

TEST_F(DownloadTest, FailuresReportTheirCodeAndLeaveTheOldFileAlone)
{
    // Listening on port 0 lets the system pick a free port. The probe closes at the end of its
    // block, so nothing listens there any more and a connection is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    test::HttpServer::Reply cut;
    cut.body = sampleBody(50000);
    cut.abortAfterBytes = 20000;
    server.serve("/cut/data_ssq.txt", cut);
    server.serve("/empty/data_ssq.txt", QByteArray());
    test::HttpServer::Reply loop;
    // The reply redirects to its own address, so following it never reaches a file.
    loop.status = 302;
    loop.headers = {"Location: /loop/data_ssq.txt"};
    server.serve("/loop/data_ssq.txt", loop);
    test::HttpServer::Reply serverError;
    serverError.status = 500;
    serverError.body = "oops";
    server.serve("/broken/data_ssq.txt", serverError);
    // This address serves a good body, so in the "missing folder" row the folder is the only cause
    // of failure.
    server.serve("/ok/data_ssq.txt", "2008001 01 02 03 04 05 06 07\r\n");

    const struct {
        const char* what;
        QString url;
        QString folder;
        int code;
    } cases[] = {
        {"404", server.url("/missing/data_ssq.txt"), folder.path(), DownloadControl::CannotDownload},
        {"500", server.url("/broken/data_ssq.txt"), folder.path(), DownloadControl::CannotDownload},
        {"refused", QString("http://127.0.0.1:%1/data_ssq.txt").arg(closedPort), folder.path(),
         DownloadControl::CannotDownload},
        {"no file name", server.url("/"), folder.path(), DownloadControl::CannotDownload},
        {"not http", "ftp://127.0.0.1/data_ssq.txt", folder.path(), DownloadControl::CannotDownload},
        {"cut off", server.url("/cut/data_ssq.txt"), folder.path(), DownloadControl::NoBytes},
        {"empty body", server.url("/empty/data_ssq.txt"), folder.path(), DownloadControl::NoBytes},
        {"redirect loop", server.url("/loop/data_ssq.txt"), folder.path(), DownloadControl::Redirected},
        {"missing folder", server.url("/ok/data_ssq.txt"), folder.filePath("nowhere"), DownloadControl::SaveFailed},
    };
    // The old file bears the name most rows would save to, so a control that opened or removed its
    // target before the transfer succeeded would be caught.
    QFile old(folder.filePath("data_ssq.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old history");
    old.close();

    // Each row has its own control and log, because the checks on the first line and on the number
    // of completions need a log that starts empty.
    for (const auto& c : cases) {
        DownloadControl control;
        EventLog events(control);
        control.setDownloadURL(c.url);
        control.setSaveFolder(c.folder);
        control.StartDownload();
        ASSERT_TRUE(events.waitForCompletion()) << c.what;
        EXPECT_EQ(events.lines.first(), "started") << c.what;
        // Only the last two lines are compared, since how far a download gets before it fails
        // differs by row: a refused connection ends earlier than a body cut off halfway.
        EXPECT_EQ(events.lines.mid(events.lines.size() - 2),
                  QStringList({QString("error %1").arg(c.code), "complete 0"})) << c.what;
        EXPECT_FALSE(events.lines.contains("mime text/plain")) << c.what << ": an error page is not described";
        EXPECT_EQ(events.completions, 1) << c.what;
        EXPECT_EQ(readFile(folder.filePath("data_ssq.txt")), "old history") << c.what;
        EXPECT_EQ(filesIn(folder.path()), QStringList({"data_ssq.txt"})) << c.what;
    }
}

TEST_F(DownloadTest, CancelStopsAtOnceAndLeavesNoPartialFile)
{
    // 400000 bytes in pieces of 2000 make 200 pieces, 10 ms apart: about two seconds, which leaves
    // time to cancel in the middle.
    server.serve("/ssq_soft/ssq_sj.msi", slowReply(400000, 2000, 10));
    QSignalSpy progress(&dl, &DownloadControl::DownloadProgress);
    start(server.url("/ssq_soft/ssq_sj.msi"), folder.path());
    ASSERT_TRUE(progress.wait(5000));
    // While the transfer runs, nothing stands under the final name, so nobody can take a partial
    // file for a finished one.
    EXPECT_FALSE(filesIn(folder.path()).contains("ssq_sj.msi"));

    dl.CancelDownload();
    // No event loop runs between the call and this check, so both signals must be raised inside
    // CancelDownload itself.
    EXPECT_EQ(log.lines.mid(log.lines.size() - 2), QStringList({"cancelled", "complete 0"}));
    EXPECT_FALSE(dl.isDownloading());
    // The last line is now "complete 0", so even one late progress signal would add a line and
    // change the count.
    const int seen = log.lines.size();
    QTest::qWait(200);
    EXPECT_EQ(log.lines.size(), seen) << "nothing arrives after a cancel";
    EXPECT_TRUE(filesIn(folder.path()).isEmpty()) << filesIn(folder.path()).join(",").toStdString();

    dl.CancelDownload();
    EXPECT_EQ(log.lines.size(), seen) << "cancelling when idle does nothing";
}

TEST_F(DownloadTest, AServerThatStopsSendingTimesOut)
{
    // The pause of 3000 ms between pieces is ten times the timeout of 300 ms set below, so the
    // time runs out during a pause, with part of the body still to come.
    server.serve("/ssq/pmd.txt", slowReply(10000, 1000, 3000));
    dl.setTransferTimeoutMs(300);
    start(server.url("/ssq/pmd.txt"), folder.path());
    ASSERT_TRUE(log.waitForCompletion());
    EXPECT_EQ(log.lines.mid(log.lines.size() - 2), QStringList({"error 3", "complete 0"}));
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

TEST_F(DownloadTest, StartingAgainDropsTheRunningDownload)
{
    // Both addresses end in the same file name, so anything the dropped download still wrote would
    // land in, or beside, the file checked at the end.
    server.serve("/slow/ssq_sj.msi", slowReply(400000, 1000, 20));
    server.serve("/fast/ssq_sj.msi", "package");
    QSignalSpy progress(&dl, &DownloadControl::DownloadProgress);
    start(server.url("/slow/ssq_sj.msi"), folder.path());
    ASSERT_TRUE(progress.wait(5000));
    start(server.url("/fast/ssq_sj.msi"), folder.path());
    ASSERT_TRUE(log.waitForCompletion());
    // Gives the dropped download time to raise a late event. A single completion shows that the
    // replaced download ends silently, without a "complete 0" of its own.
    QTest::qWait(100);
    EXPECT_EQ(log.completions, 1);
    EXPECT_EQ(log.lines.last(), "complete 7");
    EXPECT_EQ(readFile(folder.filePath("ssq_sj.msi")), "package");
    EXPECT_EQ(filesIn(folder.path()), QStringList({"ssq_sj.msi"}));
}

// With a byte limit, a reply that announces more or sends more is aborted as soon as that shows;
// nothing beyond the limit is written and no file is left. A reply within the limit arrives.
TEST_F(DownloadTest, AByteLimitCutsOffALargerReplyAtOnce)
{
    // The limit is 4096 bytes in every row. An announced length can be refused from the headers,
    // while 4097 bytes without a length can only be caught by counting what arrives. In the
    // refused rows, "complete 0" still follows the text in last.
    const struct {
        const char* what;
        qint64 bytes;
        bool sendLength;
        QString last;
    } cases[] = {
        {"announced 64 MiB", 64 << 20, true, "error 5"},
        {"endless, no length", test::HttpServer::kEndless, false, "error 5"},
        {"one byte over, no length", 4097, false, "error 5"},
        {"at the limit", 4096, true, "complete 4096"},
        {"at the limit, no length", 4096, false, "complete 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each row, so that the files listed afterwards can only come from this
        // download.
        QTemporaryDir into;
        test::HttpServer::Reply reply;
        reply.madeUpBytes = c.bytes;
        reply.sendLength = c.sendLength;
        server.serve("/ssq_soft/ssq_sj.msi.sig", reply);
        DownloadControl control;
        control.setByteLimit(4096);
        EventLog events(control);
        qint64 largest = 0;
        // Stays -1 if no reply is seen during a progress signal. It is checked only for replies
        // within the limit, as a refused one may end before any progress.
        qint64 unreadBound = -1;
        // The file size and the read buffer are sampled during the transfer, because the reply is
        // found as a child of the control and a file over the limit might be removed again before
        // the end.
        QObject::connect(&control, &DownloadControl::DownloadProgress, [&] {
            largest = std::max(largest, test::largestFileWritten(into.path()));
            if (const QNetworkReply* r = control.findChild<QNetworkReply*>()) unreadBound = r->readBufferSize();
        });
        control.setDownloadURL(server.url("/ssq_soft/ssq_sj.msi.sig"));
        control.setSaveFolder(into.path());
        control.StartDownload();
        ASSERT_TRUE(events.waitForCompletion());
        EXPECT_EQ(events.completions, 1);
        EXPECT_LE(largest, 4096);
        if (c.last == "error 5") {
            EXPECT_EQ(events.lines.mid(events.lines.size() - 2), QStringList({c.last, "complete 0"}));
            EXPECT_FALSE(events.lines.contains(QString("size %1").arg(c.bytes))) << "a refused size is not announced";
            EXPECT_TRUE(filesIn(into.path()).isEmpty()) << filesIn(into.path()).join(",").toStdString();
        } else {
            EXPECT_EQ(events.lines.last(), c.last);
            EXPECT_EQ(QFileInfo(into.filePath("ssq_sj.msi.sig")).size(), 4096);
            // The buffer is 65536 bytes even under a limit of 4096: its size does not follow the
            // limit.
            EXPECT_EQ(unreadBound, 64 * 1024) << "a reply holds a bounded piece of the body in memory";
        }
    }
}

// The server is asked for its bytes as they are, and the limit counts the bytes that arrive: a
// compressed reply is never inflated on the way, so one over the limit ends at once, and one
// within it is saved as it was sent.
TEST_F(DownloadTest, CompressedRepliesAreTakenAsTheyAreSent)
{
    // Deflate shrinks zeros by at most about 1032 to 1, so 16 MiB still take some 16 KB, over the
    // limit, while 1 MiB takes about 1 KB. The two assertions below hold the test to that premise.
    const QByteArray bomb = test::gzipped(QByteArray(16 << 20, '\0'));  // 16 MiB of zeros
    const QByteArray small = test::gzipped(QByteArray(1 << 20, '\0'));  //  1 MiB of zeros
    ASSERT_GT(bomb.size(), 4096);
    ASSERT_LE(small.size(), 4096);
    const struct {
        const char* what;
        QByteArray body;
        QString last;
    } cases[] = {
        {"compressed body over the limit", bomb, "error 5"},
        {"compressed body within the limit, inflating past it", small, QString("complete %1").arg(small.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir into;
        test::HttpServer::Reply reply;
        reply.body = c.body;
        // Without a length in the headers, the control has to count the bytes as they arrive.
        reply.sendLength = false;
        reply.headers = {"Content-Encoding: gzip"};
        server.serve("/ssq_soft/ssq_sj.msi.sig", reply);
        DownloadControl control;
        control.setByteLimit(4096);
        EventLog events(control);
        control.setDownloadURL(server.url("/ssq_soft/ssq_sj.msi.sig"));
        control.setSaveFolder(into.path());
        control.StartDownload();
        ASSERT_TRUE(events.waitForCompletion());
        if (c.last == "error 5") {
            EXPECT_EQ(events.lines.mid(events.lines.size() - 2), QStringList({c.last, "complete 0"})) << events.lines.join("|").toStdString();
        } else {
            EXPECT_EQ(events.lines.last(), c.last) << events.lines.join("|").toStdString();
            // The file must equal the gzip data itself, not the 1048576 zeros it would inflate to.
            EXPECT_EQ(readFile(into.filePath("ssq_sj.msi.sig")), c.body);
        }
        ASSERT_FALSE(server.requestHeaders().isEmpty());
        // Qt asks for compressed replies and inflates them by itself unless the request sets this
        // header, so naming identity also switches that off. The comparison is with a whole header
        // line in lower case.
        EXPECT_TRUE(server.requestHeaders().last().contains("accept-encoding: identity"))
            << server.requestHeaders().last().join("|").toStdString();
    }
}

// Without a limit a large body arrives whole through the bounded read buffer.
TEST_F(DownloadTest, ALargeBodyArrivesWholeThroughABoundedBuffer)
{
    test::HttpServer::Reply reply;
    // 4 MiB is 64 times the 64 KiB read buffer, so the body only arrives whole if the control
    // keeps emptying the buffer while data comes in.
    reply.madeUpBytes = 4 << 20;
    server.serve("/big/ssq_sj.msi", reply);
    start(server.url("/big/ssq_sj.msi"), folder.path());
    ASSERT_TRUE(log.waitForCompletion());
    EXPECT_EQ(log.lines.last(), QString("complete %1").arg(4 << 20));
    EXPECT_EQ(QFileInfo(folder.filePath("ssq_sj.msi")).size(), 4 << 20);
}

TEST(DownloadFileName, IsTheLastPathSegmentMadeSafe)
{
    // The segment is decoded before it is cut: "..%2F..%2Fevil" becomes "../../evil", of which
    // only "evil" remains, and "b%3Ac.txt" has its colon replaced by an underscore. An empty name
    // means there is nothing to save under, as for a bare host, a last segment of "..", or an
    // address that is not http or https; the download tests see the bare host and the ftp address
    // end in CannotDownload.
    const struct { const char* url; const char* name; } cases[] = {
        {"http://example.invalid/ssq/data_ssq.txt", "data_ssq.txt"},
        {"https://example.invalid/ssq_soft/ssq_sj.msi?x=1", "ssq_sj.msi"},
        {"http://example.invalid/a/%E6%95%B0%E6%8D%AE.txt", "数据.txt"},
        {"http://example.invalid/a/..%2F..%2Fevil", "evil"},
        {"http://example.invalid/a/..", ""},
        {"http://example.invalid/a/b%3Ac.txt", "b_c.txt"},
        {"http://example.invalid/", ""},
        {"http://example.invalid", ""},
        {"ftp://example.invalid/data_ssq.txt", ""},
        {"data_ssq.txt", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadControl::fileNameFor(c.url), QString::fromUtf8(c.name)) << c.url;
}

}  // namespace
}  // namespace xylp
