#include "core/shared_state.h"
#include "platform/ui/close_channel.h"
#include "platform/ui/instance_key.h"
#include "platform/ui/shell.h"
#include "support/http_server.h"
#include "support/temp_program.h"
#include "upgrader/signing_key.h"
#include "upgrader/ui/upgrade_window.h"
#include "upgrader/upgrade_course.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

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
// published beside each package.
struct UpgradeFixture {
    InstanceScope scope{QUuid::createUuid().toString()};
    TempProgramFolder folder;
    HttpServer server;
    Shell::Script shell;
    SigningKey key;
    QPointer<Form1> w;

    explicit UpgradeFixture(const QString& keySetting = {})
    {
        folder.writeBytes(QStringLiteral("data/upgrade_key.pub"), key.publicKeyLine());
        w = new Form1(folder.path(), server.url(QString()), keySetting);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setCloseWaitMs(600);
        w->show();
    }
    ~UpgradeFixture() { delete w.data(); }
    void publish(const QByteArray& bytes, const HttpServer::Reply& reply = {})
    {
        HttpServer::Reply r = reply;
        r.body = bytes;
        server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi"), r);
        server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sha256"), digestLine(bytes), "text/plain");
        server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sig"), key.signatureLine(bytes), "text/plain");
    }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    void begin() { QTest::mouseClick(button("cmdBegin"), Qt::LeftButton); }
    bool idle() const { return w && w->stage() == upgrader::Stage::Idle; }
    // Starts the upgrade and waits until it is idle again; false, with a failure, when it is not.
    bool beginAndWaitUntilIdle()
    {
        begin();
        const bool ended = QTest::qWaitFor([&] { return idle(); }, 10000);
        EXPECT_TRUE(ended) << "the upgrade did not come back to idle";
        return ended;
    }
    QString packagePath() const { return folder.file(QStringLiteral("ssq_sj.msi")); }
};

// The stand-in main program: listens on the product title's close channel and stops when asked.
struct MainProgram {
    QPointer<CloseChannel> channel = new CloseChannel(kProductTitle);
    int requests = 0;
    bool packageWhole = false;
    explicit MainProgram(const QString& packagePath, bool stopsWhenAsked = true)
    {
        channel->listen();
        QObject::connect(channel, &CloseChannel::closeRequested, channel, [this, packagePath, stopsWhenAsked] {
            ++requests;
            packageWhole = QFileInfo(packagePath).size() == 2560;
            if (stopsWhenAsked) channel->deleteLater();
        });
    }
    ~MainProgram() { delete channel.data(); }
};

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
    MainProgram main(f.packagePath());
    f.begin();
    EXPECT_FALSE(f.button("cmdBegin")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
    EXPECT_EQ(f.w->logLines(), QStringList({QStringLiteral("> 下载星渊罗盘双色球版升级程序!"), QStringLiteral("> 开始下载..."),
                                            QStringLiteral("> 连接成功"), QStringLiteral("> 文件大小为2k (2560 bytes)"),
                                            QStringLiteral("> 完成2k")}));
    EXPECT_TRUE(f.w->findChild<QLabel*>(QStringLiteral("lblProg"))->text().endsWith(QStringLiteral("100% of 2k")));
    EXPECT_EQ(main.requests, 1);
    EXPECT_TRUE(main.packageWhole);
    ASSERT_EQ(f.shell.calls().size(), 1u);
    EXPECT_EQ(QFileInfo(f.shell.calls()[0].target).absoluteFilePath(), QFileInfo(f.packagePath()).absoluteFilePath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.w.isNull(); }, 3000));  // closed 500 ms after the open
}

TEST(UpgradeProgram, FailuresLeaveNoPackageAndCloseNothing)
{
    struct Case {
        const char* name;
        std::function<void(UpgradeFixture&)> publish;
        QString lastLine;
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
         QStringLiteral("> 下载失败")},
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
        MainProgram main(f.packagePath());
        if (!f.beginAndWaitUntilIdle()) continue;
        const QStringList lines = f.w->logLines();
        EXPECT_EQ(lines.last(), c.lastLine) << lines.join(u'|').toStdString();
        if (QString::fromLatin1(c.name) == u"package missing") { EXPECT_TRUE(lines.contains(QStringLiteral("> 不可下载文件"))); }
        QTest::qWait(50);
        EXPECT_EQ(main.requests, 0);
        EXPECT_TRUE(f.shell.calls().empty());
        EXPECT_FALSE(QFileInfo::exists(f.packagePath()));
        EXPECT_TRUE(f.button("cmdBegin")->isEnabled());
        EXPECT_FALSE(f.button("cmdCancel")->isEnabled());
    }
}

// A whole package (its checksum matches) that is not signed by the publisher's key, or a key that
// cannot be read: the package is deleted after its download, nothing is opened, and the main
// program is not asked to close.
TEST(UpgradeProgram, PackagesWithoutTheirPublishersSignatureAreDeleted)
{
    struct Case {
        const char* name;
        QString keySetting;
        std::function<void(UpgradeFixture&)> change;
    };
    const QByteArray bytes = package(2560);
    const QString sig = QStringLiteral("/ssq_soft/ssq_sj.msi.sig");
    const QString keyFile = QStringLiteral("data/upgrade_key.pub");
    const SigningKey other;
    const std::vector<Case> cases = {
        {"signature missing", {}, [&](UpgradeFixture& f) { f.server.remove(sig); }},
        {"signature not hexadecimal", {}, [&](UpgradeFixture& f) { f.server.serve(sig, QByteArray(128, 'x')); }},
        {"signature cut short", {}, [&](UpgradeFixture& f) { f.server.serve(sig, f.key.signatureLine(bytes).left(120)); }},
        {"signature with a digit too many", {}, [&](UpgradeFixture& f) { f.server.serve(sig, "0" + f.key.signatureLine(bytes)); }},
        {"signature of another package", {}, [&](UpgradeFixture& f) { f.server.serve(sig, f.key.signatureLine(package(2559))); }},
        {"signature made with another key", {}, [&](UpgradeFixture& f) { f.server.serve(sig, other.signatureLine(bytes)); }},
        {"signature with one bit changed", {},
         [&](UpgradeFixture& f) {
             QByteArray line = f.key.signatureLine(bytes);
             line[5] = line[5] == '0' ? '1' : '0';
             f.server.serve(sig, line);
         }},
        {"key file missing", {}, [&](UpgradeFixture& f) { QFile::remove(f.folder.file(keyFile)); }},
        {"key file malformed", {}, [&](UpgradeFixture& f) { f.folder.writeBytes(keyFile, f.key.publicKeyLine().left(40)); }},
        {"key file holds another key", {}, [&](UpgradeFixture& f) { f.folder.writeBytes(keyFile, other.publicKeyLine()); }},
        // A key in the settings is used instead of the key file, also when it is no key.
        {"key setting malformed", QStringLiteral("0123 not a key"), [](UpgradeFixture&) {}},
        {"key setting holds another key", QString::fromLatin1(other.publicKey.toHex()), [](UpgradeFixture&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeFixture f(c.keySetting);
        f.publish(bytes);
        c.change(f);
        MainProgram main(f.packagePath());
        if (!f.beginAndWaitUntilIdle()) continue;
        const QStringList lines = f.w->logLines();
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({QStringLiteral("> 完成2k"), QStringLiteral("> 签名校验失败，升级包已删除")}))
            << lines.join(u'|').toStdString();
        QTest::qWait(50);
        EXPECT_EQ(main.requests, 0);
        EXPECT_TRUE(f.shell.calls().empty());
        EXPECT_FALSE(QFileInfo::exists(f.packagePath()));
        EXPECT_TRUE(QDir(f.folder.file(QStringLiteral("temp"))).isEmpty());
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
    MainProgram main(f.packagePath());
    f.begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
    EXPECT_EQ(f.w->logLines().last(), QStringLiteral("> 完成2k"));
    EXPECT_EQ(main.requests, 1);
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
        MainProgram main(f.packagePath());
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->logLines().contains(QStringLiteral("> 连接成功")); }, 10000));
        EXPECT_TRUE(f.button("cmdCancel")->isEnabled());
        QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.idle(); }, 5000));
        EXPECT_EQ(f.w->logLines().mid(f.w->logLines().size() - 2),
                  QStringList({QStringLiteral("> 取消下载"), QStringLiteral("> 下载失败")}));
        QTest::qWait(50);
        EXPECT_EQ(main.requests, 0);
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
        MainProgram main(f.packagePath());
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->stage() == upgrader::Stage::FetchingSignature; }, 10000));
        EXPECT_TRUE(f.button("cmdCancel")->isEnabled());
        QTest::mouseClick(f.button("cmdCancel"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.idle(); }, 5000));
        EXPECT_EQ(f.w->logLines(), QStringList({QStringLiteral("> 下载星渊罗盘双色球版升级程序!"), QStringLiteral("> 取消下载"),
                                                QStringLiteral("> 下载失败")}));
        EXPECT_FALSE(f.server.requests().contains(QStringLiteral("/ssq_soft/ssq_sj.msi")));
        EXPECT_EQ(main.requests, 0);
    }
    {
        UpgradeFixture f;
        f.publish(package(2560), slow);
        MainProgram main(f.packagePath());
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.w->logLines().contains(QStringLiteral("> 连接成功")); }, 10000));
        f.w->close();
        QTest::qWait(400);
        EXPECT_TRUE(f.w.isNull());
        EXPECT_EQ(main.requests, 0);
        EXPECT_TRUE(f.shell.calls().empty());
    }
}

TEST(UpgradeProgram, MainProgramThatStaysNoMainProgramAndAFailingOpen)
{
    {
        UpgradeFixture f;
        f.publish(package(2560));
        MainProgram main(f.packagePath(), false);
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
        EXPECT_EQ(f.w->logLines().last(), QStringLiteral("> 主程序没有退出"));
        EXPECT_EQ(main.requests, 1);
    }
    {
        UpgradeFixture f;
        f.publish(package(2560));
        f.begin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.shell.calls().empty(); }, 10000));
        EXPECT_EQ(f.w->logLines().last(), QStringLiteral("> 完成2k"));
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

TEST(UpgradeProgram, TheAssembledProgramFolderHoldsIt)
{
    EXPECT_TRUE(QFileInfo(QStringLiteral(XYLP_PROGRAM_DIR "/xylpssq_sj")).isExecutable());
}

}  // namespace
}  // namespace xylp::test
