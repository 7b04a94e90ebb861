// Scripted message boxes and file dialogs: what a test sees of the dialogs a window opens.
#include "platform/ui/file_dialogs.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/qt_translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace xylp {
namespace {

using B = MsgBox::Buttons;
using A = MsgBox::Answer;
using I = MsgBox::Icon;

TEST(MsgBoxScript, RecordsEveryMessageAsShown)
{
    MsgBox::Script script;
    MsgBox::show(nullptr, "该程序已经处于运行状态!", B::Ok, I::Information, "系统提示");
    MsgBox::show(nullptr, "发现新版本", B::YesNo, I::None, "在线升级");

    ASSERT_EQ(script.shown().size(), 2u);
    const MsgBox::Shown& first = script.shown()[0];
    EXPECT_EQ(first.text, "该程序已经处于运行状态!");
    EXPECT_EQ(first.title, "系统提示");
    EXPECT_EQ(first.icon, I::Information);
    EXPECT_EQ(first.buttons, B::Ok);
    EXPECT_EQ(script.shown()[1].icon, I::None);
    EXPECT_EQ(script.texts(), QStringList({"该程序已经处于运行状态!", "发现新版本"}));
}

TEST(MsgBoxScript, UnqueuedMessagesGetTheirFirstButton)
{
    const struct { B buttons; A expected; } cases[] = {
        {B::Ok, A::Ok}, {B::OkCancel, A::Ok}, {B::YesNo, A::Yes}, {B::YesNoCancel, A::Yes}};
    MsgBox::Script script;
    for (const auto& c : cases)
        EXPECT_EQ(MsgBox::show(nullptr, "?", c.buttons), c.expected) << int(c.buttons);
}

TEST(MsgBoxScript, QueuedAnswersAreUsedInOrderThenTheDefault)
{
    MsgBox::Script script;
    script.answer(A::No).answer(A::Cancel);
    EXPECT_EQ(MsgBox::show(nullptr, "1", B::YesNo), A::No);
    EXPECT_EQ(MsgBox::show(nullptr, "2", B::YesNoCancel), A::Cancel);
    EXPECT_EQ(MsgBox::show(nullptr, "3", B::YesNo), A::Yes);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[0].answer, A::No);
}

TEST(MsgBoxScript, AnAnswerTheBoxDoesNotOfferFallsBackToItsFirstButton)
{
    MsgBox::Script script;
    script.answer(A::Cancel);
    EXPECT_EQ(MsgBox::show(nullptr, "only ok", B::Ok), A::Ok);
    EXPECT_EQ(script.pending(), 0);
}

TEST(MsgBoxScript, EmptyTitleShowsTheDefaultTitleOrTheApplicationName)
{
    MsgBox::Script script;
    MsgBox::show(nullptr, "x");
    MsgBox::setDefaultTitle("program");
    MsgBox::show(nullptr, "y");
    MsgBox::show(nullptr, "z", MsgBox::Buttons::Ok, MsgBox::Icon::None, "own");
    MsgBox::setDefaultTitle({});
    MsgBox::show(nullptr, "w");
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(script.shown()[1].title, "program");
    EXPECT_EQ(script.shown()[2].title, "own");
    EXPECT_EQ(script.shown()[3].title, QGuiApplication::applicationDisplayName());
}

TEST(MsgBoxScript, NestedScriptsAnswerNewestFirstAndRestoreTheOuter)
{
    MsgBox::Script outer;
    {
        MsgBox::Script inner;
        inner.answer(A::No);
        EXPECT_EQ(MsgBox::show(nullptr, "inner", B::YesNo), A::No);
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    MsgBox::show(nullptr, "outer");
    EXPECT_EQ(outer.texts(), QStringList({"outer"}));
}

TEST(MsgBoxScript, WithoutAScriptTheOffscreenRunNeverWaits)
{
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_EQ(MsgBox::show(nullptr, "nobody answers", B::YesNoCancel), A::Yes);
}

TEST(FileDialogsScript, AnswersFromTheQueueAndRecordsEachRequest)
{
    FileDialogs::Script script;
    script.choose("/tmp/a.txt").cancel().choose("/tmp/out");
    EXPECT_EQ(FileDialogs::openFile(nullptr, "导入数据", "/tmp", "文本文件 (*.txt)"), "/tmp/a.txt");
    EXPECT_EQ(FileDialogs::saveFile(nullptr, "导出数据"), "");
    EXPECT_EQ(FileDialogs::chooseFolder(nullptr, "选择文件夹"), "/tmp/out");
    EXPECT_EQ(FileDialogs::openFile(nullptr, "again"), "") << "an empty queue cancels";

    ASSERT_EQ(script.requests().size(), 4u);
    const auto& r = script.requests();
    EXPECT_EQ(r[0].kind, FileDialogs::Kind::Open);
    EXPECT_EQ(r[0].caption, "导入数据");
    EXPECT_EQ(r[0].folder, "/tmp");
    EXPECT_EQ(r[0].filter, "文本文件 (*.txt)");
    EXPECT_EQ(r[1].kind, FileDialogs::Kind::Save);
    EXPECT_EQ(r[1].answer, "");
    EXPECT_EQ(r[2].kind, FileDialogs::Kind::Folder);
}

TEST(FileDialogsScript, WithoutAScriptTheOffscreenRunCancels)
{
    EXPECT_EQ(FileDialogs::openFile(nullptr, "nobody picks"), "");
}

}  // namespace
}  // namespace xylp

// Qt's standard buttons speak the program's language, as the test main sets it up like the program.
TEST(QtTranslation, StandardButtonsOfAMessageBoxReadInChinese)
{
    ASSERT_TRUE(xylp::installQtTranslation(*QCoreApplication::instance()));
    QMessageBox box(QMessageBox::Question, QStringLiteral("标题"), QStringLiteral("继续吗？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    box.show();
    const auto plain = [&](QMessageBox::StandardButton b) {
        return box.button(b)->text().remove(QRegularExpression(QStringLiteral(R"(\(&\w\)|&)")));
    };
    EXPECT_EQ(plain(QMessageBox::Yes), QStringLiteral("是"));
    EXPECT_EQ(plain(QMessageBox::No), QStringLiteral("否"));
    EXPECT_EQ(plain(QMessageBox::Ok), QStringLiteral("确定"));
    EXPECT_EQ(plain(QMessageBox::Cancel), QStringLiteral("取消"));
}
