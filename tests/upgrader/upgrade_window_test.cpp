#include "core/shared_state.h"
#include "platform/close_channel.h"
#include "platform/ui/download_control.h"
#include "platform/ui/msg_box.h"
#include "platform/instance_key.h"
#include "platform/ui/shell.h"
#include "platform/single_instance.h"
#include "platform/whole_file.h"
#include "support/disk_use.h"
#include "support/held_file.h"
#include "support/http_server.h"
#include "support/interrupted_upgrade.h"
#include "support/needs.h"
#include "support/temp_program.h"
#include "upgrader/signing_key.h"
#include "upgrader/ui/upgrade_window.h"
#include "upgrader/upgrade_course.h"
#include "upgrader/upgrade_start.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTest>
#include <QUuid>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <QScopeGuard>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#endif

namespace xylp::test {
namespace {

using upgrader::Form1;

QByteArray package(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char(i * 7 + 3);
    return bytes;
}

QByteArray digestLine(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  ssq_sj.msi\n";
}

// The publisher's key pair: its public key in the program folder's key file, its signature
// published beside each package. vendorPath: what follows the server's address in the vendor
// address (the package is published at <vendorPath>/ssq_soft/ssq_sj.msi).
struct UpgradeFixture {
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    HttpServer server;
    Shell::Script shell;
    SigningKey key;
    QString vendorPath;
    QPointer<Form1> w;

    explicit UpgradeFixture(const QString& keySetting = {}, const QString& vendorPath_ = {}) : vendorPath(vendorPath_)
    {
        folder.writeBytes(QStringLiteral("data/upgrade_key.pub"), key.publicKeyLine());
        w = new Form1(folder.path(), server.url(vendorPath), keySetting);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The wait for the main program to end keeps the program's bound (a bound on a hang): a
        // case whose main program stays sets a short one, for the bound is what it waits for then.
        w->show();
    }
    ~UpgradeFixture() { delete w.data(); }
    // Where the server publishes a file of the upgrade ("ssq_sj.msi", "ssq_sj.msi.sig" ...).
    QString address(const char* file) const { return vendorPath + QStringLiteral("/ssq_soft/") + QString::fromLatin1(file); }
    void publish(const QByteArray& bytes, const HttpServer::Reply& reply = {})
    {
        HttpServer::Reply r = reply;
        r.body = bytes;
        server.serve(address("ssq_sj.msi"), r);
        server.serve(address("ssq_sj.msi.sha256"), digestLine(bytes), "text/plain");
        server.serve(address("ssq_sj.msi.sig"), key.signatureLine(bytes), "text/plain");
    }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    void begin() { QTest::mouseClick(button("cmdBegin"), Qt::LeftButton); }
    bool idle() const { return stageIs(upgrader::Stage::Idle); }
    bool stageIs(upgrader::Stage stage) const { return w && w->stage() == stage; }
    // Starts the upgrade and waits until it is idle again; false, with a failure, when it is not.
    bool beginAndWaitUntilIdle()
    {
        begin();
        const bool ended = QTest::qWaitFor([&] { return !w || idle(); }, 60000) && w;
        EXPECT_TRUE(ended) << "the upgrade did not come back to idle: " << (w ? w->logLines().join(u'|').toStdString() : "window gone");
        return ended;
    }
    QString packagePath() const { return w ? w->packagePath() : QString(); }
    // The upgrade ended with lastLine in its log, before anything was handed over, leaving nothing.
    void expectRefused(const QString& lastLine) const
    {
        const QStringList lines = w->logLines();
        EXPECT_EQ(lines.last(), lastLine) << lines.join(u'|').toStdString();
        EXPECT_TRUE(shell.calls().empty());
        EXPECT_TRUE(leftNothing());
    }
    bool packageRequested() const { return server.requests().contains(address("ssq_sj.msi")); }
    // No package and nothing else of the upgrade is left: not in the program folder, not in temp/.
    bool leftNothing() const
    {
        QDirIterator it(folder.file(QStringLiteral("temp")), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        return !it.hasNext() && !QFileInfo::exists(folder.file(QStringLiteral("ssq_sj.msi")));
    }
    // The bytes of the file handed to the shell.
    QByteArray opened() const
    {
        if (shell.calls().empty()) return "<nothing opened>";
        QFile f(shell.calls()[0].target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

// The stand-in main program of a program folder: holds its instance lock (unless the test holds it
// itself), listens on the product title's close channel and stops when asked, letting go of both a
// moment later (or stays). packagePath tells where the upgrade keeps its package at the moment of
// the request. It answers from a thread of its own, as the real one does from its own process (a
// Windows pipe hands a request over only once the listener reads it).
struct MainProgram {
    QString folder;
    QThread thread;
    QObject home;  // lives in the thread: what runs there is queued to it
    QPointer<CloseChannel> channel;
    std::unique_ptr<SingleInstance> lock;
    std::atomic<int> requests{0};
    std::atomic<bool> packageWhole{false};
    MainProgram(QString programFolder, std::function<QString()> packagePath, bool stopsWhenAsked = true, bool holdsItsLock = true)
        : folder(std::move(programFolder))
    {
        if (holdsItsLock) {
            lock = std::make_unique<SingleInstance>(kProductTitle, folder);
            EXPECT_TRUE(lock->tryAcquire());
        }
        home.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&home, [&] {
            channel = new CloseChannel(kProductTitle, folder);
            channel->listen();
            QObject::connect(channel, &CloseChannel::closeRequested, channel, [this, packagePath, stopsWhenAsked] {
                ++requests;
                packageWhole = QFileInfo(packagePath()).size() == 2560;
                if (!stopsWhenAsked) return;
                QTimer::singleShot(200, channel, [this] {
                    lock.reset();
                    channel->deleteLater();
                });
            });
        }, Qt::BlockingQueuedConnection);
    }
    ~MainProgram()
    {
        QMetaObject::invokeMethod(&home, [this] { delete channel.data(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    // The close requests the upgrade has sent so far (the main program must stay for this). A close
    // request counts as sent only once the channel has read it, so every one the upgrade sent is
    // counted by the time the channel has read the test's own.
    int requestsFromTheUpgrade()
    {
        const bool heard = CloseChannel::requestClose(kProductTitle, folder, 30000);
        EXPECT_TRUE(heard) << "the main program did not read the test's request";
        return heard ? requests - 1 : -1;
    }
};

// The resident size of this process in bytes (Linux; 0 elsewhere).
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

TEST(UpgradeProgram, Addresses)
{
    EXPECT_EQ(upgrader::packageUrl(QStringLiteral("https://h.example")), QStringLiteral("https://h.example/ssq_soft/ssq_sj.msi"));
    EXPECT_EQ(upgrader::checksumUrl(QStringLiteral("https://h.example")),
              QStringLiteral("https://h.example/ssq_soft/ssq_sj.msi.sha256"));
    EXPECT_EQ(upgrader::signatureUrl(QStringLiteral("https://h.example")),
              QStringLiteral("https://h.example/ssq_soft/ssq_sj.msi.sig"));
    EXPECT_EQ(upgrader::packageUrl(QStringLiteral("h.example")), QStringLiteral("http://h.example/ssq_soft/ssq_sj.msi"));
    EXPECT_TRUE(upgrader::checksumDigest(QByteArray(64, 'A')).has_value());
    EXPECT_FALSE(upgrader::checksumDigest(QByteArray(63, 'a')).has_value());
    EXPECT_FALSE(upgrader::checksumDigest(QByteArray(65, 'a')).has_value());
    EXPECT_FALSE(upgrader::checksumDigest("no digest here").has_value());
}

TEST(UpgradeProgram, WindowLayout)
{
    UpgradeFixture f;
    EXPECT_EQ(f.w->windowTitle(), QStringLiteral("星渊罗盘双色球版升级程序"));
    EXPECT_FALSE(f.w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f.w->size(), QSize(448, 273));
    EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
    EXPECT_FALSE(f.button("cmdCancel")->isEnabled());
    EXPECT_EQ(f.button("cmdBegin")->text(), QStringLiteral("开始升级程序"));
    EXPECT_EQ(f.button("cmdCancel")->text(), QStringLiteral("取消升级程序"));
}

TEST(UpgradeProgram, ACheckedPackageClosesTheMainProgramThenOpensAndEnds)
{
    UpgradeFixture f;
    f.publish(package(2560));
    MainProgram main(f.folder.path(), [&f] { return f.packagePath(); });
    const TempProgramFolder elsewhere;
    MainProgram other(elsewhere.path(), [] { return QString(); }, false);  // a copy in another folder
    f.begin();
    EXPECT_FALSE(f.button("cmdBegin")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
    EXPECT_EQ(f.w->logLines(), QStringList({QStringLiteral("> 下载星渊罗盘双色球版升级程序!"), QStringLiteral("> 开始下载..."),
                                            QStringLiteral("> 连接成功"), QStringLiteral("> 文件大小为2k (2560 bytes)"),
                                            QStringLiteral("> 完成2k"), QStringLiteral("> 等待主程序退出（最多30秒）")}));
    EXPECT_TRUE(f.w->findChild<QLabel*>(QStringLiteral("lblProg"))->text().endsWith(QStringLiteral("100% of 2k")));
    EXPECT_EQ(main.requests.load(), 1);
    EXPECT_TRUE(main.packageWhole);
    EXPECT_EQ(other.requestsFromTheUpgrade(), 0) << "the main program of another folder is never asked";
    ASSERT_EQ(f.shell.calls().size(), 1u);
    EXPECT_EQ(QFileInfo(f.shell.calls()[0].target).absoluteFilePath(), QFileInfo(f.packagePath()).absoluteFilePath());
    EXPECT_EQ(f.opened(), package(2560));
    // Installed into the folder this upgrade program runs from, wherever that is.
    EXPECT_EQ(f.shell.calls()[0].kind, Shell::Call::Kind::Install);
    EXPECT_EQ(f.shell.calls()[0].arguments, QStringList{f.folder.path()});
    // Each of the three fetches asked for the bytes as they are, without compression.
    ASSERT_EQ(f.server.requestHeaders().size(), 3);
    for (const QByteArrayList& headers : f.server.requestHeaders())
        EXPECT_TRUE(headers.contains("accept-encoding: identity")) << headers.join('|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.w.isNull(); }, 30000));  // closed 500 ms after the open
}

// The shell is given exactly the bytes that were checked: not a file of the program folder that
// happens to carry the package's name, whatever the last path segment of the package's address.
TEST(UpgradeProgram, WhatOpensIsExactlyThePackageThatWasChecked)
{
    UpgradeFixture f({}, QStringLiteral("/d?x="));
    const QByteArray bytes = package(2560);
    f.publish(bytes);
    f.folder.writeBytes(QStringLiteral("ssq_sj.msi"), "planted: never downloaded, never checked");
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000)) << f.w->logLines().join(u'|').toStdString();
    ASSERT_EQ(f.shell.calls().size(), 1u);
    EXPECT_EQ(f.opened(), bytes);
    EXPECT_TRUE(f.packageRequested());
    const QFileInfo opened(f.shell.calls()[0].target);
    EXPECT_NE(opened.absolutePath(), QFileInfo(f.folder.path()).absoluteFilePath());
    EXPECT_FALSE(opened.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        << "the package cannot be written";
}

// The package handed over lies in a folder only its owner can enter.
TEST(UpgradeProgram, ThePackageLiesInAFolderOnlyItsOwnerCanEnter)
{
    XYLP_NEEDS_FILE_ACCESS_LISTS();
    UpgradeFixture f;
    f.publish(package(2560));
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000)) << f.w->logLines().join(u'|').toStdString();
    const QFileInfo opened(f.shell.calls()[0].target);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(filePermissions(opened.absolutePath()) & others);
    EXPECT_FALSE(filePermissions(opened.filePath()) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// By keys alone: Space on 开始升级程序 starts the upgrade, the focus goes with the buttons while it
// runs (取消升级程序) and comes back to 开始升级程序 when it has ended, so Space starts it again; it
// never stays on the log, where Space does nothing.
TEST(UpgradeProgram, TheFocusStaysOnTheButtonsSoSpaceStartsTheUpgradeAgain)
{
    UpgradeFixture f;  // nothing published: each upgrade ends at its checksum
    f.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w));
    f.button("cmdBegin")->setFocus();
    // The second round with another window active meanwhile (the workstation's, as it closes).
    QWidget other;
    for (int round = 1; round <= 2; ++round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        if (round == 2) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.w || f.idle(); }, 10000) && f.w) << "round " << round;
        f.w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.w));
        EXPECT_EQ(QApplication::focusWidget(), f.button("cmdBegin")) << "round " << round;
        EXPECT_EQ(f.w->logLines().count(QStringLiteral("> 下载星渊罗盘双色球版升级程序!")), round);
    }
}

// A successful upgrade leaves its folder for the installer; the next upgrade removes the folders of
// earlier ones (their read-only packages too) and nothing else of temp/, nor what a link points to.
TEST(UpgradeProgram, TheNextUpgradeRemovesTheFoldersOfEarlierOnes)
{
    UpgradeFixture f;  // nothing published: this upgrade ends at its checksum
    f.folder.writeBytes(QStringLiteral("temp/ssq_sj-Ab12Cd/ssq_sj.msi"), "an earlier upgrade's package");
    QFile::setPermissions(f.folder.file(QStringLiteral("temp/ssq_sj-Ab12Cd/ssq_sj.msi")), QFileDevice::ReadOwner);
    f.folder.writeBytes(QStringLiteral("temp/ssq_sj-keep/kept.txt"), "not an upgrade folder");
    f.folder.writeBytes(QStringLiteral("elsewhere/kept.txt"), "a folder a link points to");
#ifndef _WIN32  // (a link made on Windows is a shortcut file)
    ASSERT_TRUE(QFile::link(f.folder.file(QStringLiteral("elsewhere")), f.folder.file(QStringLiteral("temp/ssq_sj-Link00"))));
#endif
    ASSERT_TRUE(f.beginAndWaitUntilIdle());
    EXPECT_FALSE(QFileInfo::exists(f.folder.file(QStringLiteral("temp/ssq_sj-Ab12Cd"))));
    EXPECT_TRUE(QFileInfo::exists(f.folder.file(QStringLiteral("temp/ssq_sj-keep/kept.txt"))));
    EXPECT_TRUE(QFileInfo::exists(f.folder.file(QStringLiteral("elsewhere/kept.txt"))));
#ifndef _WIN32
    EXPECT_TRUE(QFileInfo(f.folder.file(QStringLiteral("temp/ssq_sj-Link00"))).isSymLink());
#endif
}

// With temp/ a link to a folder elsewhere, the upgrade does not start: nothing is made or fetched
// through the link, and the log says why.
TEST(UpgradeProgram, NoDownloadFolderIsMadeThroughALinkedTempFolder)
{
#ifdef _WIN32
    GTEST_SKIP() << "Wine makes no link to a folder (it answers that it made one)";
#else
    UpgradeFixture f;
    f.publish(package(2560));
    ASSERT_TRUE(QDir().mkpath(f.folder.file(QStringLiteral("elsewhere"))));
    QDir(f.folder.file(QStringLiteral("temp"))).removeRecursively();
    ASSERT_TRUE(QFile::link(f.folder.file(QStringLiteral("elsewhere")), f.folder.file(QStringLiteral("temp"))));
    ASSERT_TRUE(f.beginAndWaitUntilIdle());
    EXPECT_TRUE(QDir(f.folder.file(QStringLiteral("elsewhere"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFileInfo(f.folder.file(QStringLiteral("temp"))).isSymLink());
    EXPECT_TRUE(f.server.requests().isEmpty()) << f.server.requests().join(u' ').toStdString();
    EXPECT_TRUE(f.shell.calls().empty());
    const QString temp = QDir::toNativeSeparators(f.folder.file(QStringLiteral("temp")));
    EXPECT_TRUE(f.w->logLines().last().contains(QStringLiteral("临时文件夹“%1”是一个链接").arg(temp)) &&
                f.w->logLines().last().endsWith(QStringLiteral("没有开始升级。")))
        << f.w->logLines().join(u'|').toStdString();
#endif
}

// What an upgrade left for its installer goes at the upgrade program's next start: the folder it
// downloaded into, and what an older version moved aside; the folders stay while another upgrade
// of the program folder runs.
TEST(UpgradeProgram, TheNextStartRemovesWhatAnUpgradeLeftForItsInstaller)
{
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("temp/ssq_sj-Ab12Cd/ssq_sj.msi"), "an earlier upgrade's package");
    folder.writeBytes(QStringLiteral("temp/ssq_sj-keep/kept.txt"), "not an upgrade folder");
    folder.writeBytes(QStringLiteral("xylpssq_sj.exe"), "the upgrade program");
    // What an older version's upgrade program moved aside for its installer.
    folder.writeBytes(QStringLiteral("temp/xylpssq_sj.exe.0a1b2c3d.freed"), "the older upgrade program");
    folder.writeBytes(QStringLiteral("temp/xylpssq_sj.exe.0a1b2c3d.freed.from"), "../xylpssq_sj.exe");
    const auto freed = [&] { return QDir(folder.file(QStringLiteral("temp"))).entryList({QStringLiteral("*.freed*")}, QDir::Files); };
    ASSERT_EQ(freed().size(), 2);  // the file and its record
    {
        SingleInstance running(QStringLiteral("星渊罗盘双色球版升级程序"), folder.path());
        ASSERT_TRUE(running.tryAcquire());
        upgrader::removeUpgradeLeftovers(folder.path());
        EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("temp/ssq_sj-Ab12Cd/ssq_sj.msi"))));
    }
    EXPECT_EQ(freed(), QStringList());
    upgrader::removeUpgradeLeftovers(folder.path());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("temp/ssq_sj-Ab12Cd"))));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("temp/ssq_sj-keep/kept.txt"))));
    EXPECT_EQ(folder.readBytes(QStringLiteral("xylpssq_sj.exe")), "the upgrade program");
}

// The checked package waits in its file while the main program closes: a file changed in that time,
// whatever way, is refused and deleted, and nothing is opened.
TEST(UpgradeProgram, APackageChangedAfterItsCheckIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "changes a file that Windows keeps locked while it is held for the hand-off";
#else
    const QByteArray bytes = package(2560);
    QByteArray changed = bytes;
    changed[1000] = char(changed[1000] ^ 1);
    std::vector<int> keptOpen;  // files a case keeps open for writing
    const auto closeKept = qScopeGuard([&] {
        for (int fd : keptOpen) ::close(fd);
    });
    auto rewrite = [](const QString& path, const QByteArray& content) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    struct Case {
        const char* name;
        std::function<void(const QString&)> change;
    };
    std::vector<Case> cases = {
        {"overwritten in place", [&](const QString& path) { rewrite(path, changed); }},
        {"cut short", [&](const QString& path) { rewrite(path, bytes.left(2000)); }},
        {"replaced by another file",
         [&](const QString& path) {
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             ASSERT_TRUE(QFile::remove(path));
             rewrite(path, changed);
         }},
        {"replaced by a link to a copy",
         [&](const QString& path) {
             rewrite(path + QStringLiteral(".copy"), bytes);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::link(path + QStringLiteral(".copy"), path));
         }},
        {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"replaced by a writable file with the same bytes",
         [&](const QString& path) {
             ASSERT_TRUE(QFile::remove(path));
             rewrite(path, bytes);
         }},
        {"given a second name (a hard link someone else can reach)",
         [&](const QString& path) { ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(path + QStringLiteral(".other")).constData()), 0); }},
        {"replaced by a writable hard link to a file with the same bytes",
         [&](const QString& path) {
             rewrite(path + QStringLiteral(".copy"), bytes);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_EQ(::link(QFile::encodeName(path + QStringLiteral(".copy")).constData(), QFile::encodeName(path).constData()), 0);
         }},
        // Looks as written in every way (read-only, one name, this user's, the same bytes), but it
        // is another file, and whoever made it can still write it.
        {"replaced by another read-only file of one name with the same bytes, kept open for writing",
         [&](const QString& path) {
             ASSERT_TRUE(QFile::remove(path));
             const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
             ASSERT_GE(fd, 0);
             keptOpen.push_back(fd);
             ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
             ASSERT_EQ(::fchmod(fd, S_IRUSR), 0);
         }},
    };
    // Given to another user (only the administrator can do that).
    if (::geteuid() == 0)
        cases.push_back({"given to another user", [](const QString& path) { ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4242, 4242), 0); }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f;
        f.publish(bytes);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); });
        bool changedIt = false;
        f.w->setBeforeHandOff([&](const QString& path) {
            ASSERT_EQ(f.opened(), "<nothing opened>");
            c.change(path);
            changedIt = true;
        });
        if (!f.beginAndWaitUntilIdle()) continue;
        EXPECT_TRUE(changedIt);
        f.expectRefused(QStringLiteral("> 签名校验失败，升级包已删除"));
        EXPECT_TRUE(f.packagePath().isEmpty());
        EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
    }
#endif
}

// The checksum and the signature are a line each: a reply that announces more than 4 KiB, or sends
// more without announcing its length, is cut off at once and ends the upgrade before the package is
// requested; nothing larger reaches the disk and the program does not grow with the reply.
TEST(UpgradeProgram, ChecksumAndSignatureRepliesStopAtTheirBound)
{
    struct Case {
        const char* name;
        const char* file;
        bool sendLength;
        qint64 bytes;
        QString lastLine;
        bool compressed = false;  // a gzip stream of `bytes` zeros, sent as such
    };
    const QString signatureFailed = QStringLiteral("> 签名校验失败：文件超过大小上限");
    const QString checksumFailed = QStringLiteral("> 无法取得升级包的校验值：文件超过大小上限");
    const Case cases[] = {
        {"signature of 64 MiB with its length", "ssq_sj.msi.sig", true, 64 << 20, signatureFailed},
        {"endless signature without a length", "ssq_sj.msi.sig", false, HttpServer::kEndless, signatureFailed},
        {"checksum of 64 MiB with its length", "ssq_sj.msi.sha256", true, 64 << 20, checksumFailed},
        {"endless checksum without a length", "ssq_sj.msi.sha256", false, HttpServer::kEndless, checksumFailed},
        {"signature compressed, inflating to 16 MiB", "ssq_sj.msi.sig", false, 16 << 20, signatureFailed, true},
        {"checksum compressed, inflating to 16 MiB", "ssq_sj.msi.sha256", false, 16 << 20, checksumFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f;
        f.publish(package(2560));
        HttpServer::Reply flood;
        flood.sendLength = c.sendLength;
        if (c.compressed) {
            flood.body = gzipped(QByteArray(c.bytes, '\0'));
            flood.headers = {"Content-Encoding: gzip"};
        } else {
            flood.madeUpBytes = c.bytes;
        }
        f.server.serve(f.address(c.file), flood);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        // Sizes are taken whenever data arrives for the quiet fetches.
        const qint64 residentBefore = residentBytes();
        qint64 residentMost = residentBefore, onDiskMost = 0;
        for (DownloadControl* dl : f.w->findChildren<DownloadControl*>()) {
            QObject::connect(dl, &DownloadControl::DownloadProgress, f.w, [&] {
                residentMost = std::max(residentMost, residentBytes());
                onDiskMost = std::max(onDiskMost, largestFileWritten(f.folder.path()));
            });
        }
        if (!f.beginAndWaitUntilIdle()) continue;
        residentMost = std::max(residentMost, residentBytes());
        const QStringList lines = f.w->logLines();
        EXPECT_EQ(lines.last(), c.lastLine) << lines.join(u'|').toStdString();
        EXPECT_LE(onDiskMost, 4096);
        EXPECT_LT(residentMost - residentBefore, 10 << 20);
        EXPECT_FALSE(f.packageRequested());
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
        EXPECT_TRUE(f.shell.calls().empty());
        EXPECT_TRUE(f.leftNothing());
    }
}

TEST(UpgradeProgram, FailuresLeaveNoPackageAndCloseNothing)
{
    struct Case {
        const char* name;
        std::function<void(UpgradeFixture&)> publish;
        QString lastLine;
        QString alsoLogged = {};
    };
    const QByteArray bytes = package(2560);
    const std::vector<Case> cases = {
        {"checksum mismatch",
         [&](UpgradeFixture& f) {
             f.publish(bytes);
             f.server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sha256"), digestLine(package(10)));
         },
         QStringLiteral("> 校验失败，升级包已删除")},
        {"checksum file missing",
         [&](UpgradeFixture& f) {
             f.publish(bytes);
             f.server.remove(QStringLiteral("/ssq_soft/ssq_sj.msi.sha256"));
         },
         QStringLiteral("> 无法取得升级包的校验值：不可下载文件")},
        {"checksum file without digest",
         [&](UpgradeFixture& f) {
             f.publish(bytes);
             f.server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sha256"), "not a digest\n");
         },
         QStringLiteral("> 无法取得升级包的校验值")},
        {"package missing",
         [&](UpgradeFixture& f) {
             f.publish(bytes);
             f.server.remove(QStringLiteral("/ssq_soft/ssq_sj.msi"));
         },
         QStringLiteral("> 下载失败"), QStringLiteral("> 不可下载文件")},
        {"package larger than 256 MB",
         [&](UpgradeFixture& f) {
             f.publish(bytes);
             HttpServer::Reply huge;
             huge.madeUpBytes = upgrader::kMaxPackageBytes + 1;
             f.server.serve(f.address("ssq_sj.msi"), huge);
         },
         QStringLiteral("> 下载失败"), QStringLiteral("> 文件超过大小上限")},
        {"package cut off",
         [&](UpgradeFixture& f) {
             HttpServer::Reply r;
             r.abortAfterBytes = 1000;
             f.publish(bytes, r);
         },
         QStringLiteral("> 下载失败")},
        {"empty package", [&](UpgradeFixture& f) { f.publish(QByteArray()); }, QStringLiteral("> 下载失败")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f;
        c.publish(f);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        if (!f.beginAndWaitUntilIdle()) continue;
        f.expectRefused(c.lastLine);
        const QStringList lines = f.w->logLines();
        if (!c.alsoLogged.isEmpty()) { EXPECT_TRUE(lines.contains(c.alsoLogged)) << lines.join(u'|').toStdString(); }
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
        EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
        EXPECT_FALSE(f.button("cmdCancel")->isEnabled());
    }
}

// A signature that cannot be read ends the upgrade before the package is requested. A whole
// package (its checksum matches) that is not signed by the publisher's key, or a key that cannot
// be read: the package is deleted after its download. Nothing is opened either way, and the main
// program is not asked to close.
TEST(UpgradeProgram, PackagesWithoutTheirPublishersSignatureAreRefused)
{
    struct Case {
        const char* name;
        QString keySetting;
        std::function<void(UpgradeFixture&)> change;
        QStringList lastLines;  // the end of the log
    };
    const QByteArray bytes = package(2560);
    const QString keyFile = QStringLiteral("data/upgrade_key.pub");
    const SigningKey other;
    auto serveSignature = [](UpgradeFixture& f, const QByteArray& text) { f.server.serve(f.address("ssq_sj.msi.sig"), text); };
    const QStringList unreadable = {QStringLiteral("> 下载星渊罗盘双色球版升级程序!"), QStringLiteral("> 签名校验失败")};
    const QStringList refused = {QStringLiteral("> 完成2k"), QStringLiteral("> 签名校验失败，升级包已删除")};
    const std::vector<Case> cases = {
        {"signature missing", {}, [](UpgradeFixture& f) { f.server.remove(f.address("ssq_sj.msi.sig")); },
         {unreadable[0], QStringLiteral("> 签名校验失败：不可下载文件")}},
        {"signature not hexadecimal", {}, [&](UpgradeFixture& f) { serveSignature(f, QByteArray(128, 'x')); }, unreadable},
        {"signature cut short", {}, [&](UpgradeFixture& f) { serveSignature(f, f.key.signatureLine(bytes).left(120)); }, unreadable},
        {"signature with a digit too many", {}, [&](UpgradeFixture& f) { serveSignature(f, "0" + f.key.signatureLine(bytes)); },
         unreadable},
        {"signature of another package", {}, [&](UpgradeFixture& f) { serveSignature(f, f.key.signatureLine(package(2559))); },
         refused},
        {"signature made with another key", {}, [&](UpgradeFixture& f) { serveSignature(f, other.signatureLine(bytes)); }, refused},
        {"signature with one bit changed", {},
         [&](UpgradeFixture& f) {
             QByteArray line = f.key.signatureLine(bytes);
             line[5] = line[5] == '0' ? '1' : '0';
             serveSignature(f, line);
         },
         refused},
        {"key file missing", {}, [&](UpgradeFixture& f) { QFile::remove(f.folder.file(keyFile)); }, refused},
        {"key file malformed", {}, [&](UpgradeFixture& f) { f.folder.writeBytes(keyFile, f.key.publicKeyLine().left(40)); },
         refused},
        {"key file holds another key", {}, [&](UpgradeFixture& f) { f.folder.writeBytes(keyFile, other.publicKeyLine()); }, refused},
        // A key in the settings is used instead of the key file, also when it is no key.
        {"key setting malformed", QStringLiteral("0123 not a key"), [](UpgradeFixture&) {}, refused},
        {"key setting holds another key", QString::fromLatin1(other.publicKey.toHex()), [](UpgradeFixture&) {}, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f(c.keySetting);
        f.publish(bytes);
        c.change(f);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        if (!f.beginAndWaitUntilIdle()) continue;
        const QStringList lines = f.w->logLines();
        EXPECT_EQ(lines.mid(lines.size() - 2), c.lastLines) << lines.join(u'|').toStdString();
        EXPECT_EQ(f.packageRequested(), c.lastLines == refused);
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
        EXPECT_TRUE(f.shell.calls().empty());
        EXPECT_TRUE(f.leftNothing());
        EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
        EXPECT_FALSE(f.button("cmdCancel")->isEnabled());
    }
}

// The key in the settings is the one that counts: a package it verifies opens although the key
// file holds another key. Letter case and the line end of the texts do not matter.
TEST(UpgradeProgram, ASignedPackageOpensWithTheKeyFromTheSettings)
{
    const SigningKey publisher;
    UpgradeFixture f(QString::fromLatin1(publisher.publicKey.toHex().toUpper()));
    const QByteArray bytes = package(2560);
    f.publish(bytes);
    f.server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sig"), publisher.signatureLine(bytes).trimmed().toUpper() + "\r\n");
    MainProgram main(f.folder.path(), [&f] { return f.packagePath(); });
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
    EXPECT_EQ(f.w->logLines().last(), QStringLiteral("> 等待主程序退出（最多30秒）"));
    EXPECT_EQ(main.requests.load(), 1);
    EXPECT_TRUE(QFileInfo::exists(f.packagePath()));
    EXPECT_EQ(f.server.requests(), QStringList({QStringLiteral("/ssq_soft/ssq_sj.msi.sha256"), QStringLiteral("/ssq_soft/ssq_sj.msi.sig"),
                                                QStringLiteral("/ssq_soft/ssq_sj.msi")}));
}

TEST(UpgradeProgram, CancelAndCloseDuringADownload)
{
    HttpServer::Reply slow;
    slow.chunkBytes = 256;
    slow.chunkDelayMs = 200;
    {
        UpgradeFixture f;
        f.publish(package(2560), slow);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->logLines().contains(QStringLiteral("> 连接成功")); }, 10000));
        EXPECT_TRUE(f.button("cmdCancel")->isEnabled());
        QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.idle(); }, 5000));
        EXPECT_EQ(f.w->logLines().mid(f.w->logLines().size() - 2),
                  QStringList({QStringLiteral("> 取消下载"), QStringLiteral("> 下载失败")}));
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
        EXPECT_TRUE(f.shell.calls().empty());
        EXPECT_TRUE(f.leftNothing());
    }
    {
        // Cancelled while the signature comes in: the package is never fetched.
        UpgradeFixture f;
        f.publish(package(2560));
        HttpServer::Reply slowSignature;
        slowSignature.body = f.key.signatureLine(package(2560));
        slowSignature.chunkBytes = 16;
        slowSignature.chunkDelayMs = 200;
        f.server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sig"), slowSignature);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->stage() == upgrader::Stage::FetchingSignature; }, 10000));
        EXPECT_TRUE(f.button("cmdCancel")->isEnabled());
        QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.idle(); }, 5000));
        EXPECT_EQ(f.w->logLines(), QStringList({QStringLiteral("> 下载星渊罗盘双色球版升级程序!"), QStringLiteral("> 取消下载"),
                                                QStringLiteral("> 下载失败")}));
        EXPECT_FALSE(f.packageRequested());
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
    }
    {
        UpgradeFixture f;
        f.publish(package(2560), slow);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->logLines().contains(QStringLiteral("> 连接成功")); }, 10000));
        f.w->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w.isNull(); }, 5000));
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
        EXPECT_TRUE(f.shell.calls().empty());
    }
}

TEST(UpgradeProgram, MainProgramThatStaysNoMainProgramAndAFailingOpen)
{
    {
        // A main program that stays keeps its instance lock: nothing is handed over.
        UpgradeFixture f;
        f.w->setCloseWaitMs(600);
        f.publish(package(2560));
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.stageIs(upgrader::Stage::PackageKept) || f.idle(); }, 10000));
        ASSERT_TRUE(f.shell.calls().empty());
        EXPECT_EQ(f.w->logLines().last(), QStringLiteral("> 主程序没有退出，升级没有进行。请关闭主程序后再按“开始升级程序”。"));
        EXPECT_EQ(main.requests.load(), 1);
    }
    {
        UpgradeFixture f;
        f.publish(package(2560));
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
        EXPECT_EQ(f.w->logLines().last(), QStringLiteral("> 完成2k"));
    }
    {
        // Done with a note (an earlier upgrade's record found and set aside on the way): the log says it.
        UpgradeFixture f;
        const QString note = QStringLiteral("升级记录“temp/upgrade.journal”不是本程序的升级写下的（不是完整的升级记录），没有按它做任何事；"
                                            "它已移到“temp/upgrade.journal.0badf00d.refused”；升级已完成");
        f.shell.noteInstalls(note);
        f.publish(package(2560));
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w.isNull() || f.w->logLines().contains(QStringLiteral("> ") + note); }, 5000));
        ASSERT_FALSE(f.w.isNull());
        EXPECT_EQ(f.w->logLines().last(), QStringLiteral("> ") + note);
    }
    {
        UpgradeFixture f;
        f.shell.failOpens(QStringLiteral("没有可用的默认程序"));
        f.publish(package(2560));
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.idle(); }, 10000));
        EXPECT_TRUE(f.w->logLines().last().startsWith(QStringLiteral("> 无法打开升级包：")));
        QTest::qWait(700);
        EXPECT_FALSE(f.w.isNull());
        EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
    }
}

// The workstation of the folder runs while its instance lock is held, whether it answers the close
// request or not (a stopped one cannot). Nothing is handed over while it runs: the upgrade waits for
// the lock and at its bound keeps the checked package and says so; the next press of 开始升级程序,
// once the workstation has ended, goes on with that package without fetching it again. A
// workstation that ends within the bound lets the upgrade go on; from then until the hand-off no
// workstation of the folder can start.
TEST(UpgradeProgram, NothingIsHandedOverWhileTheWorkstationOfTheFolderRuns)
{
    const QString notEnded = QStringLiteral("> 主程序没有退出，升级没有进行。请关闭主程序后再按“开始升级程序”。");
    const struct {
        const char* name;
        bool answers;    // it answers on its close channel (and stays)
        int endsAfterMs; // its lock is freed this long after the close request; -1: never
    } cases[] = {
        {"answers the close request and stays", true, -1},
        {"stopped: it answers nothing", false, -1},
        {"answers, then ends within the bound", true, 500},
        {"stopped, then ended within the bound", false, 500},
    };
    const QByteArray bytes = package(2560);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f;
        // The bound is what a workstation that stays is waited for; one that ends is waited for.
        const bool stays = c.endsAfterMs < 0;
        f.w->setCloseWaitMs(stays ? 1500 : 30000);
        const QString waiting = QStringLiteral("> 等待主程序退出（最多%1秒）").arg(stays ? 2 : 30);
        f.publish(bytes);
        auto running = std::make_unique<SingleInstance>(kProductTitle, f.folder.path());
        ASSERT_TRUE(running->tryAcquire());
        std::optional<MainProgram> main;
        if (c.answers) main.emplace(f.folder.path(), [&f] { return f.packagePath(); }, false, false);
        // Whether a workstation of the folder could have started at the moment of the hand-off.
        std::optional<bool> couldStart;
        f.w->setBeforeHandOff([&](const QString&) { couldStart = SingleInstance(kProductTitle, f.folder.path()).tryAcquire(); });
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.stageIs(upgrader::Stage::ClosingMain) || f.idle(); }, 10000));
        if (c.endsAfterMs >= 0) {
            QTest::qWait(c.endsAfterMs);
            if (!f.shell.calls().empty()) {
                ADD_FAILURE() << "handed over while the workstation ran";
                continue;
            }
            running.reset();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty() || f.idle(); }, 5000));
            ASSERT_TRUE(f.w);
            const QStringList lines = f.w->logLines();
            EXPECT_EQ(f.opened(), bytes) << lines.join(u'|').toStdString();
            EXPECT_EQ(couldStart, std::optional<bool>(false));
            EXPECT_EQ(lines.last(), waiting);
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.stageIs(upgrader::Stage::ClosingMain); }, 10000));
        if (!f.shell.calls().empty() || !f.stageIs(upgrader::Stage::PackageKept)) {
            ADD_FAILURE() << "handed over while the workstation ran, or the package not kept";
            continue;
        }
        const QStringList lines = f.w->logLines();
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({waiting, notEnded})) << lines.join(u'|').toStdString();
        EXPECT_FALSE(couldStart.has_value());
        EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
        EXPECT_FALSE(f.button("cmdCancel")->isEnabled());
        EXPECT_EQ(readWholeFile(f.packagePath(), upgrader::kMaxPackageBytes), std::optional<QByteArray>(bytes)) << "the package is kept";
        if (main) { EXPECT_EQ(main->requestsFromTheUpgrade(), 1); }
        // The workstation has ended: pressed again, the upgrade goes on with the kept package.
        running.reset();
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty() || f.idle(); }, 10000));
        ASSERT_TRUE(f.w);
        const QStringList again = f.w->logLines();
        EXPECT_EQ(f.opened(), bytes) << again.join(u'|').toStdString();
        EXPECT_EQ(again.last(), QStringLiteral("> 继续升级，使用已校验的升级包"));
        EXPECT_EQ(f.server.requests().count(f.address("ssq_sj.msi")), 1) << "fetched once";
        EXPECT_EQ(couldStart, std::optional<bool>(false));
    }
}

// While the window's recovery puts a course back its log says so, and then
// how that ended; an old file that cannot go yet (held open by another program once every file is
// new) is named there, and no box stops the user: the folder is whole (a journal set aside is told
// in a box too). After each, 开始升级程序 upgrades.
TEST(UpgradeProgram, TheLogSaysWhatTheRecoveryDoes)
{
    const QString doing = QStringLiteral("> ") + upgrader::kRecoveringText;
    const QString done = QStringLiteral("> 上次没有完成的升级已处理完毕");
    const struct {
        const char* name;
        // Where the course left was ended: 3 swapped, 4 finishing (its old file held); 0 none left;
        // -1 a journal no course wrote.
        int steps;
        QStringList meanwhile, after;
        const char* library;
        int boxes;
    } cases[] = {
        {"a course left", 3, {doing}, {doing, done}, "old library", 0},
        {"an old file held", 4, {doing}, {doing, done, "> <the old file>"}, "new library", 0},
        {"a journal no course wrote", -1, {doing}, {doing, QStringLiteral("> 上次没有完成的升级的记录已移开，没有按它做任何事")}, "old library", 1},
        {"nothing left", 0, {}, {}, "old library", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f;
        f.folder.writeBytes(QStringLiteral("Qt6Gui.dll"), "old library");
        if (c.steps > 0) endAnUpgradeOnceSwapped(f.folder.path(), QStringLiteral("Qt6Gui.dll"), "new library", c.steps);
        if (c.steps < 0) f.folder.writeBytes(QStringLiteral("temp/upgrade.journal"), "{}");
        const QStringList old = QDir(f.folder.path()).entryList({QStringLiteral("Qt6Gui.dll.*.old")}, QDir::Files);
        std::optional<HeldFile> held;
        if (c.steps == 4) {
            ASSERT_EQ(old.size(), 1);
            held.emplace(f.folder.file(old[0]));
            XYLP_NEEDS(held->held(), "a file kept from being removed (the immutable mark: root)");
        }
        MsgBox::Script boxes;
        QStringList meanwhile;
        {
            const upgrader::RecoveryMeanwhile whileRecovering([&] { meanwhile = f.w->logLines(); });
            f.w->recoverFolder();
        }
        EXPECT_EQ(meanwhile, c.meanwhile);
        QStringList after = f.w->logLines();
        if (held && after.size() == 3 && after[2].contains(shownPath(f.folder.file(old[0])))) after[2] = QStringLiteral("> <the old file>");
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(boxes.shown().size(), size_t(c.boxes)) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(f.folder.readBytes(QStringLiteral("Qt6Gui.dll")).toStdString(), c.library);
        EXPECT_TRUE(f.idle());

        f.publish(package(2560));
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty() || f.idle(); }, 60000));
        EXPECT_EQ(f.opened(), package(2560)) << f.w->logLines().join(u'|').toStdString();
        held.reset();
    }
}

// The channel on which this program tells the starts refused while it upgrades cannot be made
// (something stands at its place): the log says so, naming it, and the upgrade goes on.
TEST(UpgradeProgram, AChannelForRefusedStartsThatCannotBeMadeIsSaid)
{
#ifdef _WIN32
    GTEST_SKIP() << "nothing keeps a pipe's name from the channel (a second server at a name listens too)";
#else
    UpgradeFixture f;
    f.publish(package(2560));
    const QString name = CloseChannel::serverNameFor(kUpgradeProgramTitle, f.folder.path());
    ASSERT_TRUE(QDir().mkpath(name));  // a folder with a file in it, never emptied
    const auto removeIt = qScopeGuard([&] { QDir(name).removeRecursively(); });
    QFile inside(name + QStringLiteral("/kept.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    MainProgram main(f.folder.path(), [&f] { return f.packagePath(); });
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty() || f.idle(); }, 60000));
    const QStringList lines = f.w->logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains(QDir::toNativeSeparators(name)) &&
                lines[1].endsWith(QStringLiteral("升级照常进行，但升级期间启动主程序时，由主程序自己提示“正在升级，请稍候”。")))
        << lines.join(u'|').toStdString();
    EXPECT_EQ(f.opened(), package(2560)) << "the upgrade went on";
#endif
}

// Something at the main program's lock path that is no running copy (a folder with a file in it)
// keeps the lock from the upgrade as it keeps it from a workstation starting: it is named at the
// bound, nothing is handed over and the package is kept.
TEST(UpgradeProgram, WhatStandsAtTheMainProgramsLockIsNamed)
{
    UpgradeFixture f;
    f.w->setCloseWaitMs(600);
    f.publish(package(2560));
    const QString lock = SingleInstance(kProductTitle, f.folder.path()).lockFilePath();
    ASSERT_TRUE(QDir().mkpath(lock));
    const auto removeIt = qScopeGuard([&] { QDir(lock).removeRecursively(); });
    QFile inside(lock + QStringLiteral("/kept.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.stageIs(upgrader::Stage::PackageKept) || f.idle(); }, 10000));
    ASSERT_TRUE(f.shell.calls().empty());
    const QString last = f.w->logLines().last();
    EXPECT_TRUE(last.contains(QDir::toNativeSeparators(lock)) && last.endsWith(QStringLiteral("升级没有进行。"))) << last.toStdString();
    EXPECT_TRUE(f.stageIs(upgrader::Stage::PackageKept));
}

// The kept package goes on only while it is still exactly the checked bytes: a changed one is
// refused before the main program is asked to close again.
TEST(UpgradeProgram, AKeptPackageChangedBeforeTheNextTryIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "changes a file that Windows keeps locked while it is held for the hand-off";
#else
    UpgradeFixture f;
    f.w->setCloseWaitMs(600);
    f.publish(package(2560));
    MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false, false);
    auto running = std::make_unique<SingleInstance>(kProductTitle, f.folder.path());
    ASSERT_TRUE(running->tryAcquire());
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.stageIs(upgrader::Stage::PackageKept) || f.idle(); }, 10000));
    ASSERT_TRUE(f.stageIs(upgrader::Stage::PackageKept));
    const QString kept = f.packagePath();
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(1000);
    file.write("x");
    file.close();
    running.reset();
    ASSERT_TRUE(f.beginAndWaitUntilIdle());
    f.expectRefused(QStringLiteral("> 签名校验失败，升级包已删除"));
    EXPECT_EQ(main.requestsFromTheUpgrade(), 1) << "asked to close again for a changed package";
#endif
}

TEST(UpgradeProgram, VersionComparison)
{
    const struct {
        const char* offered;
        const char* running;
        bool newer;
    } cases[] = {
        {"2.2.1", "2.2.0", true},
        {"2.3.0", "2.2.9", true},
        {"3.0.0", "2.9.9", true},
        {"2.10.0", "2.9.0", true},  // numbers, not texts
        {"2.2.0", "2.2.0", false},
        {"2.1.9", "2.2.0", false},
        {"2.9.0", "2.10.0", false},
        {"2.2.0.7", "2.2.0", false},  // a fourth field counts for nothing, as for Windows Installer
        {"2.2.1.0", "2.2.0.9", true},
        {"2.3", "2.2.0", false},  // no version
        {"", "2.2.0", false},
        {"2.2.x", "2.2.0", false},
        {"2..3", "2.2.0", false},
        {"+3.0.0", "2.2.0", false},
        {"2.2.70000", "2.2.0", false},
        {"2.2.1.0.0", "2.2.0", false},
        {"2.2.1", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upgrader::packageIsNewer(QString::fromLatin1(c.offered), QString::fromLatin1(c.running)), c.newer)
            << c.offered << " over " << c.running;
        // Where a journal set aside says the copy may be mixed, its own version too (never an older one).
        // (The very version: the same three fields.)
        const bool same = QByteArray(c.running) == "2.2.0" && (QByteArray(c.offered) == "2.2.0" || QByteArray(c.offered) == "2.2.0.7");
        EXPECT_EQ(upgrader::packageMayInstall(QString::fromLatin1(c.offered), QString::fromLatin1(c.running), false), c.newer) << c.offered;
        EXPECT_EQ(upgrader::packageMayInstall(QString::fromLatin1(c.offered), QString::fromLatin1(c.running), true), c.newer || same)
            << c.offered << " over " << c.running << ", the copy maybe mixed";
    }
    EXPECT_TRUE(upgrader::packageMayInstall("2.2.1", "2.2.1", true));
    EXPECT_TRUE(upgrader::packageMayInstall("2.2.1.3", "2.2.1", true));
    EXPECT_FALSE(upgrader::packageMayInstall("2.2.0", "2.2.1", true));
}

#ifdef _WIN32
// A Windows Installer package that holds its ProductVersion and nothing else.
QByteArray packageOfVersion(const QString& version)
{
    QTemporaryDir dir;
    const std::wstring path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("p.msi"))).toStdWString();
    MSIHANDLE database = 0;
    if (MsiOpenDatabaseW(path.c_str(), reinterpret_cast<LPCWSTR>(MSIDBOPEN_CREATE), &database) != ERROR_SUCCESS) return {};
    auto run = [&](const QString& sql) {
        MSIHANDLE view = 0;
        const bool ok = MsiDatabaseOpenViewW(database, reinterpret_cast<LPCWSTR>(sql.utf16()), &view) == ERROR_SUCCESS &&
                        MsiViewExecute(view, 0) == ERROR_SUCCESS;
        if (view) MsiCloseHandle(view);
        return ok;
    };
    const bool made = run(QStringLiteral("CREATE TABLE `Property` (`Property` CHAR(72) NOT NULL, `Value` LONGCHAR NOT NULL "
                                         "PRIMARY KEY `Property`)")) &&
                      run(QStringLiteral("INSERT INTO `Property` (`Property`, `Value`) VALUES ('ProductVersion', '%1')").arg(version)) &&
                      MsiDatabaseCommit(database) == ERROR_SUCCESS;
    MsiCloseHandle(database);
    const std::optional<QByteArray> bytes = made ? readWholeFile(dir.filePath(QStringLiteral("p.msi")), 1 << 20) : std::nullopt;
    return bytes ? *bytes : QByteArray();
}
#endif

// A package whose version is not newer than the running copy's is refused and deleted before the
// main program is asked to close; so is one whose version cannot be read. (Only Windows reads a
// package's version; elsewhere the running copy has none, and no package is checked so.)
TEST(UpgradeProgram, APackageNotNewerThanTheRunningCopyIsRefusedBeforeAnythingCloses)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString lastLine;  // empty: handed over
        bool mayBeMixed = false;  // a journal set aside says the copy may be part new, part old
    };
    std::vector<Case> cases = {
        {"not a package of Windows Installer", package(2560), QStringLiteral("> 无法读取升级包的版本，升级没有进行，升级包已删除")},
    };
#ifdef _WIN32
    cases.push_back({"older", packageOfVersion(QStringLiteral("2.1.9")),
                     QStringLiteral("> 升级包的版本2.1.9不比正在运行的版本2.2.0新，升级没有进行，升级包已删除")});
    cases.push_back({"the same version", packageOfVersion(QStringLiteral("2.2.0")),
                     QStringLiteral("> 升级包的版本2.2.0不比正在运行的版本2.2.0新，升级没有进行，升级包已删除")});
    cases.push_back({"newer", packageOfVersion(QStringLiteral("2.2.1")), QString()});
    // The same version makes a copy whole that a refused journal says may be mixed; an older one never.
    cases.push_back({"the same version, the copy maybe mixed", packageOfVersion(QStringLiteral("2.2.0")), QString(), true});
    cases.push_back({"older, the copy maybe mixed", packageOfVersion(QStringLiteral("2.1.9")),
                     QStringLiteral("> 升级包的版本2.1.9不比正在运行的版本2.2.0新，升级没有进行，升级包已删除"), true});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        UpgradeFixture f;
        f.w->setRunningVersion(QStringLiteral("2.2.0"));
        if (c.mayBeMixed) f.folder.writeBytes("temp/upgrade.journal.0badf00d.refused", "{\"phase\":\"swa");
        f.publish(c.bytes);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, c.lastLine.isEmpty());
        if (c.lastLine.isEmpty()) {
            f.begin();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty() || f.idle(); }, 10000));
            EXPECT_EQ(f.opened(), c.bytes) << f.w->logLines().join(u'|').toStdString();
            continue;
        }
        if (!f.beginAndWaitUntilIdle()) continue;
        // (The journal planted above is the user's case, not the upgrade's leftover: it stays.)
        if (c.mayBeMixed) {
            EXPECT_TRUE(QFile::remove(f.folder.file(QStringLiteral("temp/upgrade.journal.0badf00d.refused"))));
        }
        f.expectRefused(c.lastLine);
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
    }
}

// The folder of the running upgrade: the package arrives in its download/ folder.
QString workFolderOf(const Form1& w)
{
    return QFileInfo(w.findChild<DownloadControl*>(QStringLiteral("DL"))->SaveFolder()).path();
}

// A large package is held in memory once: read whole for its checks (memory for its size, not
// for the bound) and compared again before the hand-off without a second copy. The peak resident
// size across both stays below the package's size plus 24 MiB (held twice it would pass that by
// 40 MiB).
TEST(UpgradeProgram, ALargePackageIsHeldInMemoryOnce)
{
    constexpr qint64 kSize = qint64(64) << 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ssq_sj.msi"));
    upgrader::PackageFile file;
    ASSERT_TRUE(file.create(path, madeUpBody(kSize)));
    XYLP_NEEDS(restartResidentPeak(), "a resettable resident peak (/proc/self/clear_refs)");
    const qint64 before = memoryStatus("VmHWM");
    const std::optional<QByteArray> checked = readWholeFile(path, upgrader::kMaxPackageBytes);
    ASSERT_TRUE(checked);
    EXPECT_TRUE(file.holds(*checked));
    const qint64 rise = memoryStatus("VmHWM") - before;
    ::testing::Test::RecordProperty("peak_rise_mib", int(rise >> 20));
    EXPECT_LT(rise, kSize + (qint64(24) << 20)) << "peak rose " << (rise >> 20) << " MiB";
}

// One upgrade runs at a time: a second upgrade program started while the first downloads refuses
// to begin and leaves the first one's folder alone; the first ends as it would alone.
TEST(UpgradeProgram, ASecondUpgradeWaitsForTheFirst)
{
    UpgradeFixture f;
    HttpServer::Reply slow;
    slow.chunkBytes = 256;
    slow.chunkDelayMs = 100;
    f.publish(package(2560), slow);
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->logLines().contains(QStringLiteral("> 连接成功")); }, 10000));
    const QString firstFolder = workFolderOf(*f.w);
    Form1 second(f.folder.path(), f.server.url(f.vendorPath));
    second.show();
    QTest::mouseClick(second.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    EXPECT_EQ(second.logLines(), QStringList({QStringLiteral("> 下载星渊罗盘双色球版升级程序!"), QStringLiteral("> 另一个升级程序正在升级")}));
    EXPECT_EQ(second.stage(), upgrader::Stage::Idle);
    EXPECT_TRUE(second.findChild<QPushButton*>(QStringLiteral("cmdBegin"))->isEnabled());
    EXPECT_TRUE(QFileInfo(firstFolder).isDir());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty() || f.idle(); }, 10000));
    EXPECT_EQ(f.opened(), package(2560)) << f.w->logLines().join(u'|').toStdString();
    EXPECT_EQ(f.server.requests().count(f.address("ssq_sj.msi")), 1);
    // Once the first has ended, the second may begin; it removes the first one's folder then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.w.isNull(); }, 30000));
    f.server.remove(f.address("ssq_sj.msi.sha256"));
    QTest::mouseClick(second.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.stage() == upgrader::Stage::Idle; }, 10000));
    EXPECT_EQ(second.logLines().last(), QStringLiteral("> 无法取得升级包的校验值：不可下载文件"));
    EXPECT_FALSE(QFileInfo::exists(firstFolder));
}

// An upgrade that ends, whatever ends it, lets go of the program folder's lock: another upgrade
// window of the folder begins at once, while the first window stays open.
TEST(UpgradeProgram, AnUpgradeThatEndsLetsTheNextBegin)
{
    HttpServer::Reply slow;
    slow.chunkBytes = 256;
    slow.chunkDelayMs = 200;
    const struct {
        const char* name;
        std::function<void(UpgradeFixture&)> run;  // an upgrade that ends without an open
    } cases[] = {
        {"failed download",
         [](UpgradeFixture& f) {
             f.publish(package(2560));
             f.server.remove(f.address("ssq_sj.msi"));
             f.beginAndWaitUntilIdle();
         }},
        {"refused package",
         [](UpgradeFixture& f) {
             f.publish(package(2560));
             f.server.serve(f.address("ssq_sj.msi.sig"), f.key.signatureLine(package(10)), "text/plain");
             f.beginAndWaitUntilIdle();
         }},
        {"cancelled download",
         [&](UpgradeFixture& f) {
             f.publish(package(2560), slow);
             f.begin();
             ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->logLines().contains(QStringLiteral("> 连接成功")); }, 10000));
             QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
             ASSERT_TRUE(QTest::qWaitFor([&] { return f.idle(); }, 5000));
         }},
        {"package that cannot be opened",
         [](UpgradeFixture& f) {
             f.shell.failOpens(QStringLiteral("没有可用的默认程序"));
             f.publish(package(2560));
             f.beginAndWaitUntilIdle();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f;
        c.run(f);
        ASSERT_TRUE(f.idle()) << "the first window stays open";
        f.server.remove(f.address("ssq_sj.msi.sha256"));
        Form1 next(f.folder.path(), f.server.url(f.vendorPath));
        next.show();
        QTest::mouseClick(next.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
        EXPECT_FALSE(next.logLines().contains(QStringLiteral("> 另一个升级程序正在升级"))) << next.logLines().join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return next.stage() == upgrader::Stage::Idle; }, 10000));
        EXPECT_EQ(next.logLines().last(), QStringLiteral("> 无法取得升级包的校验值：不可下载文件"));
    }
}

// The checksum and the signature together have one deadline (30 s in the program): a server that
// sends them a byte at a time ends the upgrade at the deadline, naming it, before the package.
TEST(UpgradeProgram, TheChecksumAndSignatureHaveADeadline)
{
    const struct {
        const char* file;
        QString lastLine;
    } cases[] = {
        {"ssq_sj.msi.sha256", QStringLiteral("> 无法取得升级包的校验值：下载超时")},
        {"ssq_sj.msi.sig", QStringLiteral("> 签名校验失败：下载超时")},
    };
    const QByteArray bytes = package(2560);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        UpgradeFixture f;
        f.w->setPublishedTextDeadlineMs(1500);  // the trickle would take 6 s or more
        f.publish(bytes);
        HttpServer::Reply trickle;
        trickle.body = QByteArray(c.file).endsWith(".sig") ? f.key.signatureLine(bytes) : digestLine(bytes);
        trickle.chunkBytes = 1;
        trickle.chunkDelayMs = 100;
        f.server.serve(f.address(c.file), trickle);
        MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
        if (!f.beginAndWaitUntilIdle()) continue;
        const QStringList lines = f.w->logLines();
        EXPECT_EQ(lines.last(), c.lastLine) << lines.join(u'|').toStdString();
        EXPECT_FALSE(f.packageRequested());
        EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
        EXPECT_TRUE(f.leftNothing());
    }
}

// A temp folder that cannot be made is named as what failed; nothing is fetched.
TEST(UpgradeProgram, ATempFolderThatCannotBeMadeIsNamed)
{
    UpgradeFixture f;
    f.publish(package(2560));
    ASSERT_TRUE(QDir(f.folder.file(QStringLiteral("temp"))).removeRecursively());
    f.folder.writeBytes(QStringLiteral("temp"), "a file where the folder belongs");
    ASSERT_TRUE(QFileInfo(f.folder.file(QStringLiteral("temp"))).isFile());
    ASSERT_TRUE(f.beginAndWaitUntilIdle());
    EXPECT_EQ(f.w->logLines().last(),
              QStringLiteral("> 无法建立临时文件夹：") + QDir::toNativeSeparators(f.folder.file(QStringLiteral("temp"))));
    EXPECT_TRUE(f.server.requests().isEmpty());
    EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
}

// The checked package goes into a file only the upgrade creates: a file planted at its name (by
// whoever can write into the folder) makes the upgrade refuse instead of writing into it.
TEST(UpgradeProgram, AFilePlantedAtThePackagesNameIsNeverUsed)
{
    UpgradeFixture f;
    f.publish(package(2560));
    MainProgram main(f.folder.path(), [&f] { return f.packagePath(); }, false);
    QObject::connect(f.w->findChild<DownloadControl*>(QStringLiteral("DL")), &DownloadControl::DownloadConnected, f.w, [&] {
        QFile planted(QDir(workFolderOf(*f.w)).filePath(QStringLiteral("ssq_sj.msi")));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        planted.write("planted");
    });
    ASSERT_TRUE(f.beginAndWaitUntilIdle());
    const QStringList lines = f.w->logLines();
    EXPECT_EQ(lines.last(), QStringLiteral("> 文件保存错误")) << lines.join(u'|').toStdString();
    EXPECT_TRUE(f.shell.calls().empty());
    EXPECT_EQ(main.requestsFromTheUpgrade(), 0);
    EXPECT_TRUE(f.leftNothing());
}

TEST(UpgradeProgram, TheAssembledProgramFolderHoldsIt)
{
#ifdef _WIN32
    EXPECT_TRUE(QFileInfo(QStringLiteral(XYLP_PROGRAM_DIR "/xylpssq_sj.exe")).isExecutable());
#else
    EXPECT_TRUE(QFileInfo(QStringLiteral(XYLP_PROGRAM_DIR "/xylpssq_sj")).isExecutable());
#endif
}

}  // namespace
}  // namespace xylp::test
