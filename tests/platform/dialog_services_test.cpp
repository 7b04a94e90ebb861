// Scripted message boxes and file dialogs: what a test sees of the dialogs a window opens; and the
// width of a message box shown.
#include "platform/ui/file_dialogs.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/qt_translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <vector>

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

// A long path in a box breaks over lines only after its separators, never inside a name nor between
// a drive and its root; the box shows the text as given (what is added to lay it out is invisible).
TEST(MsgBoxLook, ALongPathBreaksOnlyAfterItsSeparators)
{
    const QString windowsPath = QStringLiteral("Z:\\tmp\\xylp-upgrade-test-7f3a9c\\星渊罗盘双色球版\\data\\upgrade_journal_of_the_course.txt");
    const QString linuxPath = QStringLiteral("/home/user/星渊罗盘双色球版的程序文件夹/temp/xylp_upgrade_7f3a9c/upgrade_journal_of_the_course.txt");
    const QString relative = QStringLiteral("temp\\xylp_upgrade_7f3a9c_with_a_long_name\\星渊罗盘双色球版升级日志的文件.txt");
    const struct {
        QString text;
        QString path;
    } cases[] = {
        {QStringLiteral("上次升级没有完成，无法恢复：升级日志“%1”无法读取（格式错误）。请重新安装程序。").arg(windowsPath), windowsPath},
        {QStringLiteral("上次升级没有完成，无法恢复：升级日志 %1 无法读取。").arg(linuxPath), linuxPath},
        {QStringLiteral("升级包含有不能用作文件名的名称“%1”（名称过长），没有写入任何文件").arg(relative), relative},
    };
    const QString invisible = QStringLiteral("\u200B\u2060");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto box = MsgBox::makeBox(nullptr, c.text, B::Ok, I::Warning, QStringLiteral("系统提示"));
        box->show();
        QCoreApplication::processEvents();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(label);
        const QString shown = label->text();
        QString visible = shown;
        visible.remove(QRegularExpression(QStringLiteral("[\u200B\u2060]")));
        EXPECT_EQ(visible, c.text);
        // Where the path lies in the text shown, and each character's place in the text given.
        std::vector<qsizetype> given;
        for (qsizetype i = 0, g = 0; i < shown.size(); ++i) given.push_back(invisible.contains(shown[i]) ? g : g++);
        const qsizetype from = c.text.indexOf(c.path), to = from + c.path.size();
        // Every place the text may break inside the path comes right after a separator.
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, shown);
        int breaks = 0;
        for (qsizetype k = 1; k < shown.size(); ++k) {
            lines.setPosition(k);
            if (!lines.isAtBoundary() || !lines.boundaryReasons().testFlag(QTextBoundaryFinder::BreakOpportunity)) continue;
            qsizetype before = k - 1;
            while (before > 0 && invisible.contains(shown[before])) --before;
            if (given[before] < from || given[k] >= to || given[k] == given[before]) continue;
            EXPECT_TRUE(shown[before] == u'/' || shown[before] == u'\\')
                << "a break between \"" << c.text.mid(from, given[k] - from).toStdString() << "\" and \""
                << c.text.mid(given[k], to - given[k]).toStdString() << "\"";
            ++breaks;
        }
        EXPECT_EQ(breaks, c.path.count(u'/') + c.path.count(u'\\')) << "one place after each separator";
        // Laid out in the box, the path goes over more than one line, each ending at a separator.
        QTextLayout layout(shown, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<qsizetype> ends;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            ends.push_back(line.textStart() + line.textLength());
        }
        layout.endLayout();
        int inside = 0;
        for (size_t l = 0; l + 1 < ends.size(); ++l) {
            qsizetype end = ends[l] - 1;
            while (end > 0 && (invisible.contains(shown[end]) || shown[end] == u' ')) --end;
            if (given[end] < from || given[end] + 1 >= to) continue;
            ++inside;
            EXPECT_TRUE(shown[end] == u'/' || shown[end] == u'\\') << "line " << l << " ends in a name";
        }
        EXPECT_GE(inside, 1) << "the path fits on one line: the case shows nothing";
        // What the box copies (Ctrl+C, as Qt's boxes do on Windows) holds the text as given; the box
        // goes on showing it laid out as before.
        QApplication::clipboard()->clear();
        QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
#ifdef _WIN32
        EXPECT_TRUE(QApplication::clipboard()->text().contains(c.text)) << QApplication::clipboard()->text().toStdString();
#endif
        EXPECT_EQ(label->text(), shown);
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
