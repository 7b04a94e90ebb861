// Enter in the program's dialogs, opened as the program opens them: it presses 确定 (or the
// window's one action) wherever the focus is, a focused button itself; Escape leaves a window
// without a closing button it presses open and unchanged.
#include "core/main_window_fixture.h"
#include "reduction/condition_text.h"
#include "reduction/ticket_output.h"
#include "reduction/ui/pad_label.h"
#include "reduction/ui/reduction_window.h"
#include "reduction_window_fixture.h"
#include "support/platform_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class DialogEnter : public MainWindowTest {
protected:
    void SetUp() override
    {
        load();
        reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
        ASSERT_TRUE(reduction);
        reduction->findChild<QCheckBox*>(QStringLiteral("Check1_4"))->setChecked(true);
    }
    QString box(const QString& name) const { return reduction->findChild<QLineEdit*>(name)->text(); }

    Form33* reduction = nullptr;
};

template <class T>
T* in(QWidget* w, const char* name)
{
    return namedChild<T>(w, QString::fromUtf8(name));
}

QString listLines(QWidget* d)
{
    QStringList lines;
    auto* list = in<QListWidget>(d, "List1");
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return joinConditionText(lines);
}

TEST_F(DialogEnter, EnterPressesTheDefaultButtonAndEscapeChangesNothing)
{
    struct Case {
        const char* dialog;
        const char* focus;  // the control with the focus; nullptr: the window itself
        std::function<void(QWidget*)> prepare;
        std::function<QString()> outcome;           // what the default button changes
        std::function<QString(QWidget*)> expected;  // the outcome after Enter, read before it
        bool closes;
    };
    const auto addItem = [](QWidget* d) { QTest::mouseClick(in<QPushButton>(d, "添加"), Qt::LeftButton); };
    const auto boxOf = [this](const char* name) { return [this, name] { return box(QString::fromUtf8(name)); }; };
    const auto listDialog = [&](const char* dialog, const char* focus, const char* conditionBox) {
        return Case{dialog, focus, addItem, boxOf(conditionBox), listLines, true};
    };
    const auto mark4 = [](QWidget* d) { QTest::mouseClick(in<PadLabel>(d, "Label1_4"), Qt::LeftButton); };
    const auto messages = [this] { return boxes.texts().join(u'|'); };
    const std::vector<Case> cases = {
        listDialog("fzgl", "List1", "Text39"),
        listDialog("wsgl", "Combo1", "Text40_11"),
        listDialog("xsgl", "List1", "Text41"),
        listDialog("hztz", "Text1", "Text21"),
        listDialog("hjgl", "Text1", "Text44"),
        // With the focus on the window, or on 确定.
        {"xzdm", nullptr, mark4, boxOf("Text19"), [](QWidget*) { return QStringLiteral("04"); }, true},
        {"xzdm", "Command1", mark4, boxOf("Text19"), [](QWidget*) { return QStringLiteral("04"); }, true},
        // A focused button other than 确定 is pressed itself.
        {"xzdm", "Command2", mark4, boxOf("Text19"), [](QWidget*) { return QString(); }, true},
        {"dwgl", "Text2",
         [](QWidget* d) { QTest::mouseClick(in<QPushButton>(d, "生成条件"), Qt::LeftButton); }, boxOf("Text43_7"),
         [](QWidget* d) { return in<QLineEdit>(d, "Text2")->text(); }, true},
        {"Form_xh", "Check1_3", [](QWidget* d) { in<QCheckBox>(d, "Check1_3")->setChecked(true); }, boxOf("Text43_0"),
         [](QWidget*) { return QStringLiteral("04 "); }, true},
        // No tickets yet: the check answers with its message.
        {"Form_zjcx", "Text1", [](QWidget*) {}, messages, [](QWidget*) { return QStringLiteral("无投注结果!"); }, false},
        {"Form8", "两码", [](QWidget* d) { in<QAbstractButton>(d, "两码")->click(); },
         [this] {
             auto* w = form->windows().find(QStringLiteral("Form8"));
             return w && in<QListWidget>(w, "List1")->count() > 0 ? QStringLiteral("listed") : QString();
         },
         [](QWidget*) { return QStringLiteral("listed"); }, false},
        // No 确定 and two outputs: the focused one.
        {"frmDocPreview", "输出到文本文件", [](QWidget*) {},
         [this] { return QFileInfo::exists(ticketTextReportPath(state)) ? QStringLiteral("written") : QString(); },
         [](QWidget*) { return QStringLiteral("written"); }, false},
    };
    // Escape presses the closing button of the condition dialogs (number_pad_keys_test.cpp) and of
    // 中奖查询, whose only way out it is (prize_check_window_test.cpp).
    const QStringList closedByEscape = {"fzgl", "wsgl", "xsgl", "hztz", "hjgl", "xzdm", "dwgl", "Form_xh", "Form_zjcx"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + (c.focus ? c.focus : "window"));
        reduction->findChild<QLineEdit*>(QStringLiteral("Text19"))->clear();  // the banker dialog opens with its marks
        QPointer<QWidget> d = form->windows().show(QString::fromUtf8(c.dialog));
        ASSERT_TRUE(d);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        c.prepare(d);
        QWidget* focus = c.focus ? in<QWidget>(d, c.focus) : d.data();
        ASSERT_TRUE(focus);
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        const QString before = c.outcome();
        const QString expected = c.expected(d);

        // Escape leaves any other window as it was.
        if (!closedByEscape.contains(QString::fromUtf8(c.dialog))) {
            QTest::keyClick(focus, Qt::Key_Escape);
            EXPECT_TRUE(d && d->isVisible());
        }
        EXPECT_EQ(c.outcome().toStdString(), before.toStdString());

        ASSERT_TRUE(d);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(c.outcome().toStdString(), expected.toStdString());
        EXPECT_EQ(!d || !d->isVisible(), c.closes);
        if (d) d->close();
        boxes.clear();
        QTest::qWait(10);
    }
}

// One Escape closes a dialog that Escape closes, wherever its focus is: on a combo box (its list
// closed), a grid or list, a text box, a check box or a button other than its closing one.
TEST_F(DialogEnter, OneEscapeClosesTheDialogFromEveryKindOfControl)
{
    struct Kind {
        const char* what;
        bool (*is)(QWidget*);
    };
    const Kind kinds[] = {
        {"combo box", [](QWidget* w) { return qobject_cast<QComboBox*>(w) != nullptr; }},
        {"grid or list", [](QWidget* w) { return qobject_cast<QAbstractItemView*>(w) != nullptr; }},
        {"text box", [](QWidget* w) { return qobject_cast<QLineEdit*>(w) != nullptr; }},
        {"check box", [](QWidget* w) { return qobject_cast<QCheckBox*>(w) != nullptr; }},
        {"button", [](QWidget* w) { return qobject_cast<QPushButton*>(w) != nullptr; }},
    };
    const char* const dialogs[] = {"fzgl", "wsgl", "xsgl", "hztz", "hjgl", "xzdm", "dwgl", "Form_xh", "Form_zjcx"};
    int tried = 0;
    for (const char* dialog : dialogs) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(dialog) + ", focus on a " + kind.what);
            QPointer<QWidget> d = form->windows().show(QString::fromUtf8(dialog));
            ASSERT_TRUE(d);
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            // The first control of the kind that Tab comes to, and that is not the closing button.
            QWidget* focus = nullptr;
            for (QWidget* w : d->findChildren<QWidget*>()) {
                auto* b = qobject_cast<QPushButton*>(w);
                const bool closes = b && (b->text() == QStringLiteral("关闭") || b->text() == QStringLiteral("取消"));
                if (kind.is(w) && !closes && !w->focusProxy() && w->isVisible() && w->isEnabled() &&
                    (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
                    focus = w;
                    break;
                }
            }
            if (focus) {
                ++tried;
                focus->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), focus);
                QTest::keyClick(focus, Qt::Key_Escape);
                EXPECT_TRUE(!d || !d->isVisible()) << "still open on " << focus->objectName().toStdString();
            }
            if (d) d->close();
            QTest::qWait(10);
        }
    }
    EXPECT_GE(tried, 25);
}

// Enter held down in 选择胆码: the first press presses 确定 and the dialog closes; the key goes on
// repeating into the reduction window, onto the button that opened the dialog. There it presses
// nothing until it is released, whether Qt marks the repeats as repeats or only the platform does
// (X11's repeat, a release and a press stamped with one time, that Qt did not read together).
TEST_F(DialogEnter, EnterHeldAsTheBankerDialogClosesPressesNothingInTheReductionWindow)
{
    auto* opener = reduction->findChild<QWidget*>(QStringLiteral("普通胆拖"));
    ASSERT_TRUE(opener);
    reduction->show();
    constexpr quint32 kReturn = 36;  // the physical key, as X11 numbers it
    const QString enter = QStringLiteral("\r");
    for (const bool qtMarks : {true, false}) {
        SCOPED_TRACE(qtMarks ? "repeats marked by Qt" : "repeats marked by the platform only");
        reduction->findChild<QLineEdit*>(QStringLiteral("Text19"))->clear();
        QPointer<QWidget> d = form->windows().show(QStringLiteral("xzdm"));
        ASSERT_TRUE(d);
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::mouseClick(in<PadLabel>(d, "Label1_4"), Qt::LeftButton);
        d->setFocus();
        platformPress(d->windowHandle(), Qt::Key_Return, kReturn, 10'000, enter);
        ASSERT_TRUE(!d || !d->isVisible()) << "确定 closes the dialog";
        EXPECT_EQ(box(QStringLiteral("Text19")), QStringLiteral("04"));
        // The window system hands the focus back to the window and the button that opened it.
        reduction->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(reduction));
        opener->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), opener);
        QWindow* window = reduction->windowHandle();
        quint64 ms = 10'660;
        for (int i = 0; i < 5; ++i, ms += 40) platformRepeat(window, Qt::Key_Return, kReturn, ms, enter, qtMarks);
        QTest::qWait(10);
        QWidget* again = form->windows().find(QStringLiteral("xzdm"));
        EXPECT_FALSE(again && again->isVisible()) << "the held key opened the dialog again";
        if (again && again->isVisible()) {
            again->close();
            QTest::qWait(10);
        }
        // Released and pressed again, Enter presses the button.
        platformRelease(window, Qt::Key_Return, kReturn, ms);
        platformPress(window, Qt::Key_Return, kReturn, ms + 200, enter);
        platformRelease(window, Qt::Key_Return, kReturn, ms + 260);
        again = form->windows().find(QStringLiteral("xzdm"));
        EXPECT_TRUE(again && again->isVisible()) << "a new press opens it";
        if (again) again->close();
        QTest::qWait(10);
    }
}

}  // namespace
}  // namespace xylp::test
