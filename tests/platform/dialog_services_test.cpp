// Scripted message boxes and file dialogs: what a test sees of the dialogs a window opens; and the
// width of a message box shown.
#include "platform/ui/file_dialogs.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/qt_translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionTitleBar>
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

// A box shows its whole caption however short its message: the title bar of a box that wide, as
// the style lays it out beside the window menu and the minimise, maximise and close buttons (the
// window manager chooses which it shows), leaves the caption the room its text takes in the title
// bar's font; so does the wider bar a window manager draws itself ("组号结束" under "系统提示"
// was cut to "系…"). A long message keeps its box as wide as the message needs.
TEST(MsgBoxLook, EveryBoxIsAtLeastAsWideAsItsTitleNeeds)
{
    struct Case {
        const char* text;
        const char* title;
        B buttons;
    };
    const Case cases[] = {
        {"组号结束", "罗盘组号", B::Ok},
        {"组号结束", "系统提示", B::Ok},
        {"完成", "星渊罗盘双色球版", B::Ok},
        {"是否升级？", "星渊罗盘双色球在线升级程序提示", B::YesNo},
        {"成功导出到 /home/user/星渊罗盘/ycsz/ 双色球第 2026152 期选号数据.txt共导出6个记录。", "系统提示", B::Ok},
    };
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString text = QString::fromUtf8(c.text), title = QString::fromUtf8(c.title);
        const auto box = MsgBox::makeBox(nullptr, text, c.buttons, I::None, title);
        box->show();
        QCoreApplication::processEvents();
        QStyleOptionTitleBar bar;
        bar.initFrom(box.get());
        bar.text = title;
        bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                            | Qt::WindowCloseButtonHint;
        bar.subControls = QStyle::SC_All;
        bar.rect = QRect(0, 0, box->width(), box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, box.get()));
        const QRect label = box->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, box.get());
        EXPECT_GE(label.width(), titleFont.horizontalAdvance(title)) << "box " << box->width() << " px wide";
        // Under a window manager that draws the bar itself: its whole set of buttons as wide as
        // Windows draws them (46 px) and the caption in the bold application font, a blank either side.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics caption(bold);
        EXPECT_GE(box->width(), 4 * 46 + caption.horizontalAdvance(title) + 2 * caption.horizontalAdvance(u' '))
            << "box " << box->width() << " px wide";
        // The message shows whole in the box.
        const auto* message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(message);
        EXPECT_TRUE(box->rect().contains(message->geometry()));
        EXPECT_LE(message->wordWrap() ? message->heightForWidth(message->width()) : message->sizeHint().width(),
                  message->wordWrap() ? message->height() : message->width());
        box->hide();
    }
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
