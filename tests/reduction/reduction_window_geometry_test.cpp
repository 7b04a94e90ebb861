// The reduction window on a 1280 x 1024 screen: it opens within the screen and stays within it
// whichever condition tab shows, with room for every caption; and the progress bar ends full.
#include "platform/ui/msg_box.h"
#include "reduction_window_fixture.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>

namespace xylp::test {
namespace {

// The room the style leaves for a button's caption.
int captionRoom(QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const auto element = qobject_cast<QPushButton*>(b) ? QStyle::SE_PushButtonContents
                         : b->inherits("QRadioButton")  ? QStyle::SE_RadioButtonContents
                                                        : QStyle::SE_CheckBoxContents;
    return b->style()->subElementRect(element, &option, b).width();
}

// The visible captions under root that have less room than their text needs, and the tab bars
// that cannot show every tab whole.
std::string cutCaptions(const QWidget* root)
{
    QStringList out;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty() || b->inherits("QToolButton")) continue;
        if (captionRoom(b) < b->fontMetrics().horizontalAdvance(b->text()))
            out << QStringLiteral("%1 (%2 of %3 px)").arg(b->text()).arg(captionRoom(b)).arg(b->fontMetrics().horizontalAdvance(b->text()));
    }
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisible() && !l->wordWrap() && l->width() < l->sizeHint().width()) out << l->text();
    for (QTabBar* bar : root->findChildren<QTabBar*>())
        if (bar->isVisible() && bar->width() < bar->sizeHint().width())
            out << QStringLiteral("tabs of %1 (%2 of %3 px)").arg(bar->parentWidget()->objectName(), QString::number(bar->width()),
                                                               QString::number(bar->sizeHint().width()));
    return out.join(QStringLiteral(", ")).toStdString();
}

TEST(ReductionWindowGeometry, StaysWithinA1280ScreenOnEveryConditionTabWithEveryCaptionWhole)
{
    const QRect screen(0, 0, 1280, 1024);
    WindowFixture f;
    f.w->placeOnScreen(screen);
    f.w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.w.get()));
    auto* strip = f.child<QTabBar>(QStringLiteral("TabStrip3"));
    for (int tab = 0; tab < Form33::kConditionTabs; ++tab) {
        SCOPED_TRACE(strip->tabText(tab).toStdString());
        strip->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_LE(f.w->frameGeometry().width(), screen.width());
        // The placement leaves 10 px for a frame: the window must be able to shrink that far.
        EXPECT_LE(f.w->minimumSizeHint().width() + 10, screen.width());
        EXPECT_LE(f.w->frameGeometry().height(), screen.height());
        EXPECT_TRUE(screen.contains(f.w->frameGeometry()));
        EXPECT_EQ(cutCaptions(f.w.get()), "");
    }
    // The second pages of the number and banker tabs.
    f.child<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    f.child<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_LE(f.w->frameGeometry().width(), screen.width());
    EXPECT_EQ(cutCaptions(f.w.get()), "");
}

// Whether the right end of the bar shows the same fill as its left end.
bool showsFull(QProgressBar* bar)
{
    const QImage picture = bar->grab().toImage();
    const int y = picture.height() / 2;
    return picture.pixel(picture.width() / 10, y) == picture.pixel(picture.width() - 6, y);
}

TEST(ReductionWindowGeometry, ProgressBarEndsFullAfterAGenerationAndAPassThatKeepsAll)
{
    WindowFixture f;
    MsgBox::Script msgs;
    f.w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.w.get()));
    auto* bar = f.child<QProgressBar>(QStringLiteral("ProgressBar1"));
    for (int n = 1; n <= 9; ++n) f.tickRed(n);
    f.tickBlue(1);
    f.click(QStringLiteral("cshm"));
    ASSERT_EQ(msgs.texts(), QStringList{QStringLiteral("组号结束")});
    EXPECT_EQ(f.state.ticket_count, 84);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(showsFull(bar));

    // A pass with no condition ticked keeps every ticket: survivors over tickets read is full.
    f.child<QCheckBox>(QStringLiteral("基本缩号条件"))->setChecked(false);
    f.click(QStringLiteral("后缩号"));
    EXPECT_EQ(f.state.ticket_count, 84);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(showsFull(bar));

    // The picture tells a bar at four fifths from a full one.
    bar->setValue(bar->maximum() * 4 / 5);
    EXPECT_FALSE(showsFull(bar));
}

}  // namespace
}  // namespace xylp::test
