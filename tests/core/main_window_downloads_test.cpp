/*
 * Runs the main window's start against a local HTTP server and checks what the marquee and version
 * downloads leave on disk and ask the user. A test stores the server's address as the vendor
 * address, prepares the files in the program folder and then loads the window. The online tests go
 * through loadOnline, which waits for both download controls to end and leaves their byte counts
 * and error total in the fixture. The address, files and scripted answers must be in place before
 * the load, because the load reads them.
 */
#include "core/main_window_fixture.h"
#include "core/ui/msg_scroller.h"
#include "platform/text_file.h"
#include "platform/ui/download_control.h"
#include "support/http_server.h"
#include "support/program_version.h"

#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace xylp {
namespace {

using test::kUpgradeQuestion;

class MainWindowDownloads : public test::MainWindowTest {
protected:
    // Replaces the address the base fixture's constructor stored.
    void useVendor(const QString& address)
    {
        state.settings.setValue(kSettingsApp, kSettingsSection, kVendorAddressKey, address);
    }

    // Starts the window online and waits until both downloads have ended.
    void loadOnline()
    {
        make(true);
        // The spies need the controls that make() builds, and must be attached before Form_Load
        // starts the downloads, or an early completion would be missed.
        QSignalSpy marquee(form->DL, &DownloadControl::DownloadComplete);
        QSignalSpy version(form->DL1, &DownloadControl::DownloadComplete);
        QSignalSpy marqueeErrors(form->DL, &DownloadControl::DownloadError);
        QSignalSpy versionErrors(form->DL1, &DownloadControl::DownloadError);
        loaded = form->Form_Load();
        // A completion may already have arrived during Form_Load; wait() reports new signals only
        // and would then run out its ten seconds.
        ASSERT_TRUE(marquee.count() > 0 || marquee.wait(10000));
        ASSERT_TRUE(version.count() > 0 || version.wait(10000));
        marqueeBytes = marquee.at(0).at(0).toLongLong();
        versionBytes = version.at(0).at(0).toLongLong();
        errors = int(marqueeErrors.count() + versionErrors.count());
    }

    QByteArray file(const char* relative) const { return folder.readBytes(QString::fromLatin1(relative)); }

    test::HttpServer server;
    // -1 means that no completion was seen, which keeps it apart from the 0 bytes of a failed
    // download.
    qint64 marqueeBytes = -1, versionBytes = -1;
    int errors = 0;
};

TEST_F(MainWindowDownloads, OnlineFetchesTheMarqueeTextAndChecksTheNewVersionFile)
{
    const QByteArray marqueeText = TextFile::encode(QStringLiteral("服务器上的跑马灯"));
    server.serve(QStringLiteral("/ssq/pmd.txt"), marqueeText);
    const QByteArray newer = test::programVersion(0, 1, 0).toLatin1() + "\r\n", running = test::programVersion().toLatin1() + "\r\n";
    server.serve(QStringLiteral("/ssq/ver.txt"), newer);
    useVendor(server.url(QString()));
    // The local file names the running version, so a question can come only from the downloaded
    // file.
    folder.writeBytes(QStringLiteral("data/ver.txt"), running);
    // Read before the load, because the download overwrites this file.
    const QByteArray localMarquee = file("data/pmd.txt");
    boxes.answer(MsgBox::Answer::No);

    loadOnline();
    EXPECT_TRUE(loaded);  // the local version file asked nothing
    // Sorted because the two requests may arrive in either order.
    QStringList requested = server.requests();
    requested.sort();
    EXPECT_EQ(requested, (QStringList{"/ssq/pmd.txt", "/ssq/ver.txt"}));
    EXPECT_GT(marqueeBytes, 0);
    EXPECT_EQ(file("temp/pmd.txt"), marqueeText);
    EXPECT_EQ(file("data/pmd.txt"), marqueeText);
    // The marquee shows the text it read at the start; the new one shows at the next start.
    EXPECT_EQ(form->MsgScroller1->messageByKey(QStringLiteral("1")), TextFile::decode(localMarquee));

    EXPECT_EQ(file("data/ver.txt"), newer);
    EXPECT_EQ(boxes.texts(), QStringList{kUpgradeQuestion});  // the check ran again and asked
    EXPECT_EQ(ended, 1);                                        // "No" ends the program
}

TEST_F(MainWindowDownloads, OfflineMakesNoRequest)
{
    // Both files are on offer, so a request made by mistake would succeed and be recorded.
    server.serve(QStringLiteral("/ssq/pmd.txt"), "x");
    server.serve(QStringLiteral("/ssq/ver.txt"), "3.0.0");
    useVendor(server.url(QString()));
    load(false);
    QTest::qWait(300);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(form->isOnlineAtStart());
    EXPECT_FALSE(form->DL->isDownloading() || form->DL1->isDownloading());
}

TEST_F(MainWindowDownloads, FailedDownloadsChangeNoLocalFile)
{
    // Takes a free port and gives it up again, so that a connection to it is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();

    struct Case {
        const char* name;
        QString address;
    };
    for (const Case& c : {Case{"404", server.url(QString())}, Case{"refused", refused}}) {
        SCOPED_TRACE(c.name);
        useVendor(c.address);
        folder.writeBytes(QStringLiteral("data/pmd.txt"), "local marquee");
        folder.writeBytes(QStringLiteral("data/ver.txt"), test::programVersion().toLatin1() + "\r\n");
        // A leftover from an earlier run, which must not pass for a fresh download.
        folder.writeBytes(QStringLiteral("temp/pmd.txt"), "left over");
        loadOnline();
        EXPECT_EQ(marqueeBytes, 0);
        EXPECT_EQ(versionBytes, 0);
        EXPECT_EQ(errors, 2);  // each control raised its error event
        EXPECT_EQ(file("data/pmd.txt"), QByteArray("local marquee"));
        EXPECT_EQ(file("data/ver.txt"), test::programVersion().toLatin1() + "\r\n");
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("temp/pmd.txt"))));  // removed before the start
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(ended, 0);
    }
}

}  // namespace
}  // namespace xylp
