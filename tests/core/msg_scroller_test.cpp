#include "core/ui/msg_scroller.h"
#include "core/vendor.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <QPainter>
#include <map>
#include <set>

namespace xylp {
namespace {

bool add(MsgScroller& m, const QString& text, const QString& key)
{
    QString t = text, k = key;
    return m.Add_Message(t, k);
}

// Ticks until the next message comes in (at most a generous number of ticks).
int tickToNextMessage(MsgScroller& m)
{
    const int before = m.currentIndex();
    for (int i = 0; i < 10000 && m.currentIndex() == before; ++i)
        m.Timer1_Timer();
    return m.currentIndex();
}

struct Box {
    MsgScroller m;
    Box() { m.resize(300, 40); }
};

TEST(MsgScroller, KeysAreUniqueAndEmptyMessagesStoreTheDefaultLine)
{
    Box b;
    b.m.setVendorAddress(QStringLiteral("http://v.example"));
    EXPECT_TRUE(add(b.m, QStringLiteral("a"), QStringLiteral("0")));
    EXPECT_FALSE(add(b.m, QStringLiteral("b"), QStringLiteral("0")));
    EXPECT_EQ(b.m.messageByKey(QStringLiteral("0")), QStringLiteral("a"));

    QString text, key = QStringLiteral("1");
    EXPECT_FALSE(b.m.Add_Message(text, key));
    EXPECT_EQ(key, QStringLiteral("2"));
    EXPECT_EQ(text, marqueeDefaultLine(QStringLiteral("http://v.example")));
    EXPECT_EQ(b.m.messageByKey(QStringLiteral("2")), text);
    EXPECT_TRUE(b.m.messageByKey(QStringLiteral("1")).isEmpty());
    EXPECT_EQ(b.m.messageCount(), 2);

    // An empty key: the default line again, already held, so nothing is added.
    QString t2 = QStringLiteral("x"), k2;
    EXPECT_FALSE(b.m.Add_Message(t2, k2));
    EXPECT_EQ(b.m.messageCount(), 2);

    EXPECT_FALSE(b.m.Remove_Message(QString()));
    EXPECT_FALSE(b.m.Remove_Message(QStringLiteral("9")));
    EXPECT_TRUE(b.m.Remove_Message(QStringLiteral("0")));
    EXPECT_EQ(b.m.messageCount(), 1);
}

TEST(MsgScroller, ScrollTogglesAndResumesWithTheCurrentMessage)
{
    Box b;
    b.m.Scroll();  // nothing held: nothing starts
    EXPECT_FALSE(b.m.isRunning());
    add(b.m, QStringLiteral("first"), QStringLiteral("a"));
    add(b.m, QStringLiteral("second"), QStringLiteral("b"));
    b.m.Scroll();
    EXPECT_TRUE(b.m.isRunning());
    EXPECT_EQ(b.m.shownText(), QStringLiteral("first"));
    EXPECT_EQ(tickToNextMessage(b.m), 2);
    b.m.Scroll();
    EXPECT_FALSE(b.m.isRunning());
    EXPECT_TRUE(b.m.isPaused());
    const int top = b.m.labelTop();
    b.m.Scroll();
    EXPECT_TRUE(b.m.isRunning());
    EXPECT_EQ(b.m.shownText(), QStringLiteral("second"));
    EXPECT_EQ(b.m.labelTop(), top);  // the position is not reset
}

TEST(MsgScroller, CyclesItsMessagesEnteringFromTheBottom)
{
    Box b;
    for (const char* k : {"1", "2", "3"})
        add(b.m, QStringLiteral("message ") + QLatin1String(k), QLatin1String(k));
    b.m.Scroll();
    std::vector<int> seen{b.m.currentIndex()};
    for (int i = 0; i < 3; ++i) {
        seen.push_back(tickToNextMessage(b.m));
        EXPECT_EQ(b.m.labelTop(), b.m.contentsRect().height() * 15);
        EXPECT_EQ(b.m.shownText(), b.m.messageText(seen.back()));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1}));
}

TEST(MsgScroller, ClickPausesAndResumes)
{
    Box b;
    b.m.show();
    add(b.m, QStringLiteral("text"), QStringLiteral("0"));
    b.m.Scroll();
    QTest::mouseClick(&b.m, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b.m.isPaused());
    const int top = b.m.labelTop();
    b.m.Timer1_Timer();  // the next tick stops the timer and moves nothing
    EXPECT_FALSE(b.m.isRunning());
    EXPECT_EQ(b.m.labelTop(), top);
    QTest::mouseClick(&b.m, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(b.m.isPaused());
    EXPECT_TRUE(b.m.isRunning());
    b.m.Timer1_Timer();
    EXPECT_EQ(b.m.labelTop(), top - b.m.ScrollSpeed());
}

// In a box one line high, as the main window's: a message wider than the box is broken into lines
// that each fit it (a web address longer than the box too, though it has no place to break), and
// the label rests only where a line stands whole at the box's top, each line of the message a
// while, before it moves on.
TEST(MsgScroller, LinesFitTheBoxAndRestWholeAtItsTop)
{
    MsgScroller m;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    font.setBold(true);
    m.setFontProperty(font);
    const QFontMetrics fm(font);
    m.resize(160, m.lineHeight());
    const QString text = marqueeDefaultLine(QStringLiteral("www.alongvendoraddressforthemarquee.example"));
    add(m, text, QStringLiteral("1"));
    m.Scroll();
    const QStringList lines = m.shownLines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.join(QString()).remove(u' '), QString(text).remove(u' '));
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), m.contentsRect().width()) << line.toStdString();

    const int lineTwips = m.lineHeight() * 15;
    std::map<int, int> restTicks;  // line -> ticks it stood still at the top
    int previous = m.labelTop();
    for (int i = 0; i < 5000 && m.currentIndex() == 1; ++i) {
        m.Timer1_Timer();
        const int top = m.labelTop();
        if (top == previous) {
            ASSERT_EQ(top % lineTwips, 0) << "rests with a line cut at the top: " << top;
            ++restTicks[-top / lineTwips];
        }
        previous = top;
        if (top > 0) break;  // the message entered again from the bottom
    }
    for (int k = 1; k < int(lines.size()); ++k) EXPECT_GE(restTicks[k], 5) << "line " << k + 1 << " never rests";
}

// The rows of `image` that hold ink: pixels of another colour than the background `back`.
int inkRows(const QImage& image, QRgb back)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixel(x, y) != back;
        rows += ink;
    }
    return rows;
}

// A line resting in a box one line high, as the main window's, shows whole glyphs: the font's own
// face (宋体, missing here as on many machines) has no Chinese characters, which come from a taller
// face, and the box and the resting places are measured on the line as it is laid out.
TEST(MsgScroller, ARestingLineShowsWholeGlyphs)
{
    MsgScroller m;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    font.setBold(true);
    m.setFontProperty(font);
    m.setBackColor(OleColor::rgb(0, 0, 0));
    m.setForeColor(OleColor::rgb(255, 255, 255));
    m.resize(160, m.lineHeight());
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    const QFontMetrics fm(font);
    EXPECT_GE(m.lineHeight(), fm.height());
    const QString text = marqueeDefaultLine(QStringLiteral("www.vendor.example"));
    add(m, text, QStringLiteral("1"));
    m.Scroll();
    const QStringList lines = m.shownLines();
    ASSERT_GE(lines.size(), 2);
    const QRgb back = qRgb(0, 0, 0);
    std::set<int> rested;
    int previous = m.labelTop() + 1;
    for (int i = 0; i < 5000 && m.currentIndex() == 1 && rested.size() < size_t(lines.size()); ++i) {
        const int top = m.labelTop();
        if (top == previous && top <= 0 && rested.insert(-top / (m.lineHeight() * 15)).second) {
            const int k = -top / (m.lineHeight() * 15);
            ASSERT_LT(k, lines.size());
            SCOPED_TRACE(lines[k].toStdString());
            // The line's ink as the font lays it out, whole, against its ink in the box.
            const QRect ink = fm.boundingRect(lines[k]);
            EXPECT_LE(ink.height(), m.contentsRect().height());
            QImage whole(m.width(), 4 * m.lineHeight(), QImage::Format_RGB32);
            whole.fill(back);
            {
                QPainter p(&whole);
                p.setFont(font);
                p.setPen(Qt::white);
                p.drawText(QPoint(0, 2 * m.lineHeight()), lines[k]);
            }
            EXPECT_EQ(inkRows(m.grab().toImage(), back), inkRows(whole, back)) << "rests with its glyphs cut";
        }
        previous = top;
        m.Timer1_Timer();
    }
    EXPECT_EQ(rested.size(), size_t(lines.size()));
}

TEST(MsgScroller, StoredDesignKeepsTheIntervalButTheTimerRunsAtItsDesignedRate)
{
    Box b;
    PropertyBag design;
    design.writeProperty(QStringLiteral("ScrollSpeed"), 10);
    design.writeProperty(QStringLiteral("ScrollInterval"), 2);
    b.m.ReadProperties(design);
    EXPECT_EQ(b.m.ScrollSpeed(), 10);
    EXPECT_EQ(b.m.ScrollInterval(), 2);
    EXPECT_EQ(b.m.timerInterval(), 180);
    add(b.m, QStringLiteral("text"), QStringLiteral("0"));
    b.m.Scroll();
    const int top = b.m.labelTop();
    b.m.Timer1_Timer();
    EXPECT_EQ(b.m.labelTop(), top - 10);
    b.m.setScrollInterval(40);  // written at run time: applied
    EXPECT_EQ(b.m.timerInterval(), 40);
}

TEST(MsgScroller, StoredDesignWritesChangedPropertiesInOrderAndRoundTrips)
{
    Box fresh;
    EXPECT_TRUE(fresh.m.WriteProperties().isEmpty());  // a new box holds every default

    Box b;
    QSignalSpy changed(&b.m, &MsgScroller::propertyChanged);
    b.m.setBackColor(OleColor::rgb(1, 2, 3));
    b.m.setForeColor(OleColor::rgb(255, 224, 192));
    b.m.setEnabledProperty(true);
    QFont f = b.m.Font();
    f.setBold(!f.bold());
    b.m.setFontProperty(f);
    b.m.setScrollSpeed(10);
    b.m.setScrollInterval(2);
    b.m.setBorder(1);
    EXPECT_EQ(changed.count(), 7);
    const PropertyBag bag = b.m.WriteProperties();
    EXPECT_EQ(bag.keys(), (QStringList{"BackColor", "ForeColor", "Enabled", "Font", "ScrollSpeed", "ScrollInterval",
                                       "Border"}));
    EXPECT_EQ(b.m.findChild<QLabel*>(QStringLiteral("Label1"))->palette().color(QPalette::WindowText),
              QColor(255, 224, 192));

    Box copy;
    copy.m.ReadProperties(bag);
    EXPECT_TRUE(copy.m.BackColor() == OleColor::rgb(1, 2, 3));
    EXPECT_TRUE(copy.m.ForeColor() == OleColor::rgb(255, 224, 192));
    EXPECT_TRUE(copy.m.Enabled());
    EXPECT_EQ(copy.m.Font().bold(), f.bold());
    EXPECT_EQ(copy.m.ScrollSpeed(), 10);
    EXPECT_EQ(copy.m.ScrollInterval(), 2);
    EXPECT_EQ(copy.m.Border(), 1);
}

}  // namespace
}  // namespace xylp
