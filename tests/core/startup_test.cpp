#include "core/databases.h"
#include "core/ui/startup.h"
#include "platform/close_channel.h"
#include "platform/instance_key.h"
#include "platform/ui/msg_box.h"
#include "platform/single_instance.h"
#include "support/close_request.h"
#include "support/program_version.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace xylp {
namespace {

struct StartupFixture : ::testing::Test {
    test::TempProgramFolder folder{true};
    QTemporaryDir settingsRoot;
    InstanceScope scope{QStringLiteral("startup-test-%1").arg(QCoreApplication::applicationPid())};
    StartupOptions options() const { return {folder.path(), settingsRoot.path(), true}; }
};

TEST_F(StartupFixture, FirstStartMakesTheDatabasesAndShowsTheMainWindow)
{
    MsgBox::Script script;
    Workstation w(options());
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(folder.file("data/fnc.db")));
    EXPECT_TRUE(QFile::exists(folder.file("data/fnc_xj.db")));
    ASSERT_NE(w.mainWindow(), nullptr);
    EXPECT_TRUE(w.mainWindow()->windowTitle().startsWith(QStringLiteral("第")));
    EXPECT_EQ(w.state().draw_count, 499);
    EXPECT_EQ(w.state().score_weights[6], -5);
    EXPECT_EQ(w.state().ticket_file_no, 1);
    const SettingsStore& s = w.state().settings;
    EXPECT_EQ(s.value("xylp_ssq", "CfgRoot", "path"), folder.path());
    EXPECT_EQ(s.value("xylp_ssq", "CfgRoot", "ver"), test::programVersionText());
    EXPECT_FALSE(s.value("xylp_ssq", "CfgRoot", "dbpwd").isEmpty());
}

TEST_F(StartupFixture, SecondCopyIsRefusedAndTheCloseChannelEndsTheFirst)
{
    Workstation first(options());
    ASSERT_TRUE(first.start());
    QPointer<QWidget> mainWindow = first.mainWindow();
    {
        MsgBox::Script script;
        Workstation second(options());
        EXPECT_FALSE(second.start());
        ASSERT_EQ(script.shown().size(), 1u);
        const MsgBox::Shown& m = script.shown().front();
        EXPECT_EQ(m.text, QStringLiteral("该程序已经处于运行状态!请使用Ctrl+Alt+Del键关闭此任务。"));
        EXPECT_EQ(m.title, QStringLiteral("系统提示"));
        EXPECT_EQ(m.icon, MsgBox::Icon::Information);
        EXPECT_EQ(second.mainWindow(), nullptr);
    }
    ASSERT_TRUE(mainWindow && mainWindow->isVisible());
    QSignalSpy spy(&first, &Workstation::closeRequested);
    auto sent = test::requestCloseFromElsewhere(kProductTitle, folder.path());
    EXPECT_TRUE(spy.wait(3000) || spy.count() == 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mainWindow || !mainWindow->isVisible(); }, 3000));
    EXPECT_TRUE(sent.get());
}

// While a copy runs, its lock file is removed (by hand, or by a cleaner of the folder): the next start
// is refused all the same, for the running copy answers on its close channel, and the running copy
// puts its lock back.
TEST_F(StartupFixture, ACopyWhoseLockFileWasRemovedStillRefusesTheNext)
{
    Workstation first(options());
    ASSERT_TRUE(first.start());
    const QString lock = SingleInstance(kProductTitle, folder.path()).lockFilePath();
    ASSERT_TRUE(QFileInfo(lock).isFile());
#ifdef _WIN32
    EXPECT_FALSE(QFile::remove(lock)) << "a held lock file cannot be removed there";
#else
    ASSERT_TRUE(QFile::remove(lock));
    {
        MsgBox::Script script;
        Workstation second(options());
        EXPECT_FALSE(second.start());
        EXPECT_EQ(script.texts().join(u'\n').toStdString(), QStringLiteral("该程序已经处于运行状态!请使用Ctrl+Alt+Del键关闭此任务。").toStdString());
        EXPECT_EQ(second.mainWindow(), nullptr);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(lock).isFile(); }, 10000)) << "the running copy puts its lock back";
    {
        // A start being refused holds the lock's new file for a moment (as long as a slow machine
        // takes to hear the running copy): the running copy's look that meets it tells nobody, and
        // its next look takes the lock back.
        MsgBox::Script script;
        ASSERT_TRUE(QFile::remove(lock));
        auto refused = std::make_unique<SingleInstance>(kProductTitle, folder.path());
        ASSERT_TRUE(refused->tryAcquire());
        QTest::qWait(kLockKeepMs * 3 / 2);
        refused.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(lock).isFile(); }, 10000)) << "the running copy puts its lock back";
        QTest::qWait(kLockKeepMs * 2);
        EXPECT_EQ(script.texts().join(u'\n').toStdString(), "") << "a refused start's moment with the lock was taken for a lost lock";
    }
    SingleInstance third(kProductTitle, folder.path());
    EXPECT_FALSE(third.tryAcquire()) << "the lock put back is held";
    EXPECT_TRUE(third.obstacle().isEmpty()) << third.obstacle().toStdString();
#endif
}

// Two copies of the program in two folders run side by side: a close request (an upgrade run from
// one folder) ends the copy of that folder only.
TEST_F(StartupFixture, ACloseRequestEndsOnlyTheCopyOfItsFolder)
{
    test::TempProgramFolder otherFolder{true};
    QTemporaryDir otherSettings;
    Workstation first(options());
    ASSERT_TRUE(first.start());
    Workstation second({otherFolder.path(), otherSettings.path(), true});
    ASSERT_TRUE(second.start()) << "the copy in another folder is another program";
    QPointer<QWidget> firstWindow = first.mainWindow();
    QPointer<QWidget> secondWindow = second.mainWindow();
    ASSERT_TRUE(firstWindow && secondWindow);

    auto sent = test::requestCloseFromElsewhere(kProductTitle, otherFolder.path());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !secondWindow || !secondWindow->isVisible(); }, 3000));
    EXPECT_TRUE(sent.get());
    QTest::qWait(200);
    EXPECT_TRUE(firstWindow && firstWindow->isVisible()) << "the copy of the other folder was closed";

    auto sentHere = test::requestCloseFromElsewhere(kProductTitle, folder.path());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !firstWindow || !firstWindow->isVisible(); }, 3000));
    EXPECT_TRUE(sentHere.get());
}

TEST_F(StartupFixture, WrongPasswordGivesOneMessageAndChangesNoFile)
{
    {
        Workstation w(options());
        ASSERT_TRUE(w.start());
    }
    const QByteArray before = folder.readBytes("data/fnc.db");
    const QByteArray beforePlan = folder.readBytes("data/fnc_xj.db");
    SettingsStore(settingsRoot.path()).setValue("xylp_ssq", "CfgRoot", "dbpwd", "not-the-password");
    MsgBox::Script script;
    Workstation w(options());
    ASSERT_TRUE(w.start());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown().front().text.contains("fnc")) << script.shown().front().text.toStdString();
    EXPECT_EQ(folder.readBytes("data/fnc.db"), before);
    EXPECT_EQ(folder.readBytes("data/fnc_xj.db"), beforePlan);
    // The history still loads; the windows that need the databases stay empty.
    EXPECT_EQ(w.state().draw_count, 499);
}

// The text of a message with the paths it names taken out, for the check that nothing in it is in
// English.
QString withoutPaths(QString text, const QStringList& paths)
{
    for (const QString& p : paths) text.remove(QDir::toNativeSeparators(p));
    return text;
}

// A settings file that lost the database password, or cannot be read, costs no database: the start
// says which file it is, and the settings file and both databases stay byte for byte as they were.
// Only with neither database present is a missing password a first start.
TEST_F(StartupFixture, ADamagedSettingsFileCostsNoDatabase)
{
    const QString ini = settingsRoot.filePath(QStringLiteral("xylp_ssq.ini"));
    QByteArray good;  // the settings file a first start leaves
    {
        MsgBox::Script script;
        Workstation first(options());
        ASSERT_TRUE(first.start());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        good = f.readAll();
    }
    const qsizetype key = good.indexOf("dbpwd=");
    ASSERT_GT(key, 0);
    QByteArray junk(64 * 1024, '\0');
    for (qsizetype i = 0; i < junk.size(); ++i) junk[i] = char((i * 131 + 17) % 251);
    const QByteArray fnc = folder.readBytes("data/fnc.db"), plan = folder.readBytes("data/fnc_xj.db");

    // Which databases the data folder holds.
    enum Present { None, Both, ParamOnly, PlanOnly };
    struct Case {
        const char* name;
        std::optional<QByteArray> settings;  // none: no settings file
        Present databases;
        QString says;  // what the one message says; empty: a first start, no message
    };
    const Case cases[] = {
        {"cut after [CfgRoot]", QByteArray("[CfgRoot]\n"), Both, QStringLiteral("中没有数据库密码")},
        {"cut inside the key dbpwd", good.left(key + 3), Both, QStringLiteral("中没有数据库密码")},
        {"cut inside the password", good.left(key + 6 + 32), Both, QStringLiteral("密码不对或文件已损坏")},
        {"64 KB of junk", junk, Both, QStringLiteral("无法读取")},
        {"empty, the databases present", QByteArray(), Both, QStringLiteral("中没有数据库密码")},
        {"empty, only fnc.db present", QByteArray(), ParamOnly, QStringLiteral("中没有数据库密码")},
        {"empty, only fnc_xj.db present", QByteArray(), PlanOnly, QStringLiteral("中没有数据库密码")},
        {"64 KB of junk, no database", junk, None, QStringLiteral("无法读取")},
        {"none, no database: a first start", std::nullopt, None, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini);
        if (c.settings) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.settings);
        }
        const bool paramThere = c.databases == Both || c.databases == ParamOnly;
        const bool planThere = c.databases == Both || c.databases == PlanOnly;
        for (const auto& [name, bytes, there] : {std::tuple{"data/fnc.db", fnc, paramThere}, std::tuple{"data/fnc_xj.db", plan, planThere}}) {
            QFile::remove(folder.file(name));
            if (there) folder.writeBytes(name, bytes);
        }

        MsgBox::Script script;
        {
            Workstation w(options());
            ASSERT_TRUE(w.start());
            // The program opens all the same: the history loads, the parameter windows stay empty.
            EXPECT_EQ(w.state().draw_count, 499);
            EXPECT_EQ(w.state().score_weights[6], c.says.isEmpty() ? -5 : 0);
        }
        if (c.says.isEmpty()) {
            EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
            SettingsStore made(settingsRoot.path());
            EXPECT_EQ(made.value("xylp_ssq", "CfgRoot", "dbpwd").size(), 64);
            EXPECT_TRUE(QFile::exists(folder.file("data/fnc.db")) && QFile::exists(folder.file("data/fnc_xj.db")));
            continue;
        }
        ASSERT_EQ(script.shown().size(), 1u) << script.texts().join('\n').toStdString();
        const QString text = script.shown().front().text;
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        const bool aboutTheDatabase = c.says.startsWith(QStringLiteral("密码"));
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(aboutTheDatabase ? folder.file("data/fnc.db") : ini)))
            << text.toStdString();
        EXPECT_FALSE(withoutPaths(text, {ini, folder.file("data/fnc.db"), folder.file("data/fnc_xj.db"), folder.file("data")})
                         .contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << text.toStdString();
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == *c.settings);
        EXPECT_EQ(QFile::exists(folder.file("data/fnc.db")), paramThere);
        EXPECT_EQ(QFile::exists(folder.file("data/fnc_xj.db")), planThere);
        if (paramThere) {
            EXPECT_TRUE(folder.readBytes("data/fnc.db") == fnc);
        }
        if (planThere) {
            EXPECT_TRUE(folder.readBytes("data/fnc_xj.db") == plan);
        }
    }
}

// A draw file written newest first is named at start by its first line out of order, in the words
// the data window marks that line with; the program opens on the file as it stands.
TEST_F(StartupFixture, DrawsThatFallAreNamedAtStart)
{
    QStringList lines = test::sampleDrawLines(20);
    std::reverse(lines.begin(), lines.end());
    folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
    MsgBox::Script script;
    Workstation w(options());
    ASSERT_TRUE(w.start());
    ASSERT_EQ(script.shown().size(), 1u) << script.texts().join('\n').toStdString();
    const MsgBox::Shown& m = script.shown().front();
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(folder.file("data/data_ssq.txt")))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("第2行：期号%1不在上一期%2之后").arg(lines[1].left(7), lines[0].left(7))))
        << m.text.toStdString();
    EXPECT_EQ(m.icon, MsgBox::Icon::Warning);
    EXPECT_EQ(w.state().draw_count, 20);
    EXPECT_EQ(w.state().draw_table.text(0, 20), lines.last().left(7)) << "read as it stands";
}

// A start reads the draw file once: the data-management window's load records what the start
// tells (the lines kept, those that are not draws, the first that falls), and a missing or empty
// file is known from the file system. The file's openings are counted by the system (inotify).
TEST_F(StartupFixture, TheStartReadsTheDrawFileOnce)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "counts the openings of a file through inotify: Linux only";
#else
    const QStringList rising = test::sampleDrawLines(600);
    QStringList newestFirst = rising;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QStringList withBadLine = rising;
    withBadLine[300] = QStringLiteral("2025999 01 02");
    struct Case {
        const char* name;
        QStringList lines;
        int messages;
    };
    for (const Case& c : {Case{"oldest first", rising, 0}, Case{"newest first", newestFirst, 1},
                          Case{"a line that is not a draw", withBadLine, 0}}) {
        SCOPED_TRACE(c.name);
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), c.lines);
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        // (The closes too: the system folds an event into the one before it when they are alike.)
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.file("data/data_ssq.txt")).constData(),
                                    IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE),
                  0);
        MsgBox::Script script;
        {
            Workstation w(options());
            ASSERT_TRUE(w.start());
            EXPECT_EQ(w.state().draw_count, 499);
            EXPECT_EQ(int(script.shown().size()), c.messages) << script.texts().join('\n').toStdString();
        }
        int opened = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < got; at += ssize_t(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(events + at)->len))
                opened += (reinterpret_cast<inotify_event*>(events + at)->mask & IN_OPEN) != 0;
        close(watch);
        EXPECT_EQ(opened, 1);
    }
#endif
}

// Something else of the user's listening at the close channel's name is no running copy: the start
// goes on, and its own channel answers there.
TEST_F(StartupFixture, SomethingElseListeningAtTheChannelRefusesNoStart)
{
    for (const QByteArray& says : {QByteArray(), QByteArray("hello\n"), QByteArray("close\n")}) {
        SCOPED_TRACE(says.toStdString());
        QLocalServer other;
        ASSERT_TRUE(other.listen(CloseChannel::serverNameFor(kProductTitle, folder.path()))) << other.errorString().toStdString();
        QObject::connect(&other, &QLocalServer::newConnection, &other, [&] {
            while (QLocalSocket* s = other.nextPendingConnection()) s->write(says);
        });
        MsgBox::Script script;
        Workstation w(options());
        ASSERT_TRUE(w.start()) << script.texts().join('\n').toStdString();
#ifndef _WIN32  // (a Windows pipe's name may have instances of both listeners, and a client meets either)
        EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
        QPointer<QWidget> window = w.mainWindow();
        auto sent = test::requestCloseFromElsewhere(kProductTitle, folder.path());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 3000)) << "its own channel closes it";
        EXPECT_TRUE(sent.get());
#endif
    }
}

#ifndef _WIN32  // (a Windows pipe leaves nothing at a path)
// A folder with files at the close channel's path is never emptied: the program opens without its
// channel and names the path; an empty folder there is removed and the channel made.
TEST_F(StartupFixture, AFolderAtTheChannelsPathIsNamedOrRemoved)
{
    const QString channel = CloseChannel::serverNameFor(kProductTitle, folder.path());
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "a folder with a file in it" : "an empty folder");
        ASSERT_TRUE(QDir().mkpath(channel));
        if (withFile) {
            QFile kept(channel + QStringLiteral("/kept.txt"));
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("mine");
        }
        MsgBox::Script script;
        Workstation w(options());
        ASSERT_TRUE(w.start());
        if (withFile) {
            const QString said = script.texts().join(u'\n');
            EXPECT_EQ(script.shown().size(), 1u) << said.toStdString();
            EXPECT_TRUE(said.contains(channel) && said.contains(QStringLiteral("含有文件的文件夹"))) << said.toStdString();
            QFile kept(channel + QStringLiteral("/kept.txt"));
            EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == "mine");
        } else {
            EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
            EXPECT_TRUE(CloseChannel::answers(kProductTitle, folder.path()));
        }
        w.closeAll();
        QDir(channel).removeRecursively();
    }
}
#endif

}  // namespace
}  // namespace xylp
