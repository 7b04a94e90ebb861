// The main window at the size it opens with: both toolbars show every button on a common screen,
// the window fits the screen it opens on, and the marquee shows one whole line.
#include "core/main_window_fixture.h"
#include "core/ui/main_window_commands.h"
#include "core/ui/msg_scroller.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace xylp {
namespace {

using test::MainWindowTest;

// The buttons of a toolbar that are meant to show but sit in its overflow menu instead.
std::string overflowing(const Form1& form, QToolBar* bar, const std::vector<ToolbarCommand>& commands)
{
    QStringList out;
    for (const ToolbarCommand& c : commands) {
        QAbstractButton* b = form.commandButton(c.control);
        if (!b) {
            out << c.control + QStringLiteral(" (missing)");
            continue;
        }
        const bool inBar = b->isVisible() && bar->rect().contains(b->geometry());
        if (c.visible && !inBar) out << c.control;
    }
    return out.join(u' ').toStdString();
}

TEST_F(MainWindowTest, OpensWideEnoughForEveryToolbarButtonAndWithinTheScreen)
{
    struct Screen {
        QRect available;
        bool roomForAll;
    };
    for (const Screen& s : {Screen{{0, 0, 1280, 900}, true}, Screen{{0, 0, 1920, 1040}, true},
                            Screen{{100, 50, 1280, 860}, true}, Screen{{0, 0, 800, 600}, false}}) {
        SCOPED_TRACE(s.available.width());
        make();
        form->placeOnScreen(s.available);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        EXPECT_LE(form->width(), s.available.width());
        EXPECT_LE(form->height(), s.available.height());
        EXPECT_TRUE(s.available.contains(form->geometry().center()));
        if (s.roomForAll) {
            EXPECT_EQ(overflowing(*form, form->Toolbar2, topToolbarCommands()), "");
            EXPECT_EQ(overflowing(*form, form->Toolbar1, bottomToolbarCommands()), "");
        }
        form.reset();
    }
}

// The bottom bar's marquee is one line high and shown whole: a message longer than the bar passes
// through it line by line as it scrolls, never with a second line cut at the bar's edge.
TEST_F(MainWindowTest, MarqueeScrollsOnOneLineShownWholeInTheBottomBar)
{
    make();
    form->placeOnScreen({0, 0, 1280, 900});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    const MsgScroller* m = form->MsgScroller1;
    const QFontMetrics line(m->Font());
    EXPECT_GE(m->contentsRect().height(), line.height());
    // Its line as laid out, the Chinese characters of a taller face included, and no more.
    EXPECT_EQ(m->contentsRect().height(), m->lineHeight());
    QRect shown(m->mapTo(form.get(), QPoint(0, 0)), m->size());
    for (const QWidget* p = m->parentWidget(); p; p = p->parentWidget())
        shown &= QRect(p->mapTo(form.get(), QPoint(0, 0)), p->size());
    EXPECT_EQ(shown.size(), m->size());
}

TEST_F(MainWindowTest, PlanStartDrawBoxShowsAWholeDrawNumberAtTheOpeningSize)
{
    // The screens the window opens with all its buttons on (see above).
    for (const QRect screen : {QRect(0, 0, 1280, 900), QRect(0, 0, 1024, 768), QRect(0, 0, 1920, 1040)}) {
        SCOPED_TRACE(screen.width());
        make();
        form->placeOnScreen(screen);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        auto* box = form->findChild<QLineEdit*>(QStringLiteral("Text28"));
        ASSERT_TRUE(box);
        box->setText(QStringLiteral("2026121"));
        QCoreApplication::processEvents();
        // The text area of the box (less the frame and the text margins) holds every digit.
        QStyleOptionFrame option;
        option.initFrom(box);
        const QRect textArea = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->textMargins());
        EXPECT_GE(textArea.width(), box->fontMetrics().horizontalAdvance(box->text()))
            << "box " << box->width() << " px wide";
        form.reset();
    }
}

}  // namespace
}  // namespace xylp
