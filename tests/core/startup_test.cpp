#include "core/databases.h"
#include "core/ui/startup.h"
#include "platform/ui/close_channel.h"
#include "platform/ui/instance_key.h"
#include "platform/ui/msg_box.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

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
    EXPECT_EQ(s.value("xylp_ssq", "CfgRoot", "ver"), "2.2.0 Build:121101");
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
    EXPECT_TRUE(CloseChannel::requestClose(kProductTitle, folder.path()));
    EXPECT_TRUE(spy.wait(3000) || spy.count() == 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mainWindow || !mainWindow->isVisible(); }, 3000));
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

    EXPECT_TRUE(CloseChannel::requestClose(kProductTitle, otherFolder.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !secondWindow || !secondWindow->isVisible(); }, 3000));
    QTest::qWait(200);
    EXPECT_TRUE(firstWindow && firstWindow->isVisible()) << "the copy of the other folder was closed";

    EXPECT_TRUE(CloseChannel::requestClose(kProductTitle, folder.path()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !firstWindow || !firstWindow->isVisible(); }, 3000));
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

}  // namespace
}  // namespace xylp
