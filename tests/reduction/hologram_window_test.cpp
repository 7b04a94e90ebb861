/*
 * Drives the hologram window through its named buttons, combo boxes, toolbar and mouse, and
 * compares what its list, labels and plot show with worked numbers. The fixture puts a hologram
 * window and a reduction window over one shared state, and its scripts record message boxes and
 * shell calls for the checks. The plot tests press step 2 and then step 3 before they read
 * segments, pixels or labels. A pick on the plot fills the ticket list window, whose entries can
 * go on to an export file or, through the opener, into the reduction window.
 */
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/shell.h"
#include "platform/text_file.h"
#include "reduction/hologram.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/hologram_window.h"
#include "reduction_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Members are destroyed in reverse order, so the window z goes first, while the scripts, the
// settings folder and the base fixture's state and reduction window are still there for it.
struct HologramWindowFixture : WindowFixture {
    QTemporaryDir settingsRoot;
    MsgBox::Script msgs;
    Shell::Script shell;
    std::unique_ptr<Form_z> z;

    HologramWindowFixture()
    {
        // The store is replaced before the window is built from the state, so its settings live in
        // a temporary folder that is deleted with the fixture.
        state.settings = SettingsStore(settingsRoot.path());
        z = std::make_unique<Form_z>(state);
        // The opener hands back the fixture's own window, so what the ticket list sends on can be
        // checked through grid() and label().
        z->setReductionOpener([this] { return w.get(); });
        z->show();
    }
    template <class T>
    T* zchild(const QString& name) const
    {
        return namedChild<T>(z.get(), name);
    }
    void zclick(const QString& name) { QTest::mouseClick(zchild<QPushButton>(name), Qt::LeftButton); }
    FlexGrid* list() const { return zchild<FlexGrid>(QStringLiteral("MSFlexGrid1")); }
    QString zlabel(const QString& name) const { return zchild<QLabel>(name)->text(); }
    // Positions count from 1 while actions() counts from 0, so tool(15) takes actions()[14]; the
    // position must lie within the bar.
    QAction* tool(int position) const { return zchild<QToolBar>(QStringLiteral("Toolbar1"))->actions()[position - 1]; }
    // Qt emits activated only for a user's choice, so setCurrentIndex alone would not run a
    // handler connected to it. The index is set first so that the handler finds the new choice.
    void choose(const QString& combo, int index)
    {
        auto* c = zchild<QComboBox>(combo);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // The held buttons follow Qt's rule of giving the state after the event: a press includes the
    // left button, a release no longer does, and a move names no button of its own. sendEvent
    // delivers at once, so the effects can be checked on return.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(at), z->picture()->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(z->picture(), &e);
    }
    // The points are pixels of the picture, not plot units, and one move jumps straight to the end
    // point before the release there.
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

// Step 1 writes the hologram's own list: the reduction engine's file, count and list stay.
TEST(HologramWindow, StepOneKeepsTheReductionTicketsAndPagesItsOwnList)
{
    HologramWindowFixture f;
    EXPECT_EQ(f.z->windowTitle(), QStringLiteral("全息图-星渊罗盘双色球版"));
    EXPECT_EQ(f.zlabel(QStringLiteral("Label4")), QStringLiteral("40"));
    EXPECT_EQ(f.zlabel(QStringLiteral("Label12")), QStringLiteral("0页"));
    f.tickRed(1);
    for (int n = 2; n <= 7; ++n) f.tickRed(n);
    f.click(QStringLiteral("cshm"));
    // Seven ticked reds give C(7,6) = 7 tickets.
    ASSERT_EQ(f.state.ticket_count, 7);
    // The file's bytes and the grid's first row are kept from before step 1, so that a write by
    // that step to either would show in the comparisons below.
    const QByteArray before = f.folder.readBytes(QStringLiteral("TEMP.RND"));
    const QString shownBefore = f.grid()->TextMatrix(1, 1);

    f.zclick(QStringLiteral("1:开始排列号码"));
    EXPECT_EQ(f.msgs.shown().back().text, QStringLiteral("生成结束!"));
    EXPECT_EQ(f.folder.readBytes(QStringLiteral("TEMP.RND")), before);
    EXPECT_EQ(f.state.ticket_count, 7);
    EXPECT_EQ(f.grid()->TextMatrix(1, 1), shownBefore);
    // C(33,6) = 1107568 combinations at 1000 a page make 1107 full pages and a rest, so 1108. A
    // full page has 1001 rows because its entries start at row 1.
    EXPECT_EQ(f.zlabel(QStringLiteral("Label7")), QStringLiteral("1107568"));
    EXPECT_EQ(f.zlabel(QStringLiteral("Label12")), QStringLiteral("1108页"));
    EXPECT_EQ(f.list()->Rows(), 1001);
    EXPECT_EQ(f.list()->TextMatrix(1, 1), QStringLiteral("01 02 03 04 05 06"));

    // Paging on the window's own count.
    f.zclick(QStringLiteral("上页"));
    // From page 1 there is no page to go back to, so the list stays.
    EXPECT_EQ(f.list()->TextMatrix(1, 0), QStringLiteral("1"));
    f.zchild<QLineEdit>(QStringLiteral("Text38"))->setText(QStringLiteral("5"));
    f.zclick(QStringLiteral("转到"));
    // Page 5 starts at (5 - 1) * 1000 + 1 = 4001.
    EXPECT_EQ(f.list()->TextMatrix(1, 0), QStringLiteral("4001"));
    // Both values lie just outside 1 to 1108 and must leave page 5 in place.
    for (const char* page : {"0", "1109"}) {
        f.zchild<QLineEdit>(QStringLiteral("Text38"))->setText(QString::fromLatin1(page));
        f.zclick(QStringLiteral("转到"));
        EXPECT_EQ(f.list()->TextMatrix(1, 0), QStringLiteral("4001")) << page;
    }
    f.zchild<QLineEdit>(QStringLiteral("Text38"))->setText(QStringLiteral("1108"));
    f.zclick(QStringLiteral("转到"));
    // The last page holds 1107568 - 1107 * 1000 = 568 combinations, plus row 0.
    EXPECT_EQ(f.list()->Rows(), 569);
    EXPECT_EQ(f.list()->TextMatrix(568, 1), QStringLiteral("28 29 30 31 32 33"));
    f.zclick(QStringLiteral("显示排列号码"));
    EXPECT_EQ(f.list()->Rows(), 1001);
    EXPECT_EQ(f.list()->TextMatrix(1000, 0), QStringLiteral("1000"));
    EXPECT_EQ(f.zchild<QLineEdit>(QStringLiteral("Text38"))->text(), QStringLiteral("1"));
}

TEST(HologramWindow, DrawRangeListsAndPointsWithoutTheList)
{
    HologramWindowFixture f;
    auto* start = f.zchild<QComboBox>(QStringLiteral("Combo1"));
    EXPECT_EQ(start->count(), 30);
    EXPECT_EQ(start->currentText(), f.state.drawNumberText(1));
    f.choose(QStringLiteral("Combo2"), 19);  // an end choice leaves Label4
    EXPECT_EQ(f.zlabel(QStringLiteral("Label4")), QStringLiteral("40"));
    f.choose(QStringLiteral("Combo1"), 9);   // start draw 10, end draw 20
    // Both ends count: 20 - 10 + 1 = 11.
    EXPECT_EQ(f.zlabel(QStringLiteral("Label4")), QStringLiteral("11"));

    // Step 2 computes the points from the draws: the list need not exist.
    f.zclick(QStringLiteral("2:开奖号码对应找点"));
    EXPECT_EQ(f.msgs.shown().back().text, QStringLiteral("生成结束"));
    auto* points = f.zchild<QListWidget>(QStringLiteral("List1"));
    // One line for each of the 30 draws comes first, then 27 range lines, of which index 30 is the
    // first.
    ASSERT_EQ(points->count(), 30 + 27);
    EXPECT_EQ(points->item(0)->text(), pointListLine(f.state, 1, drawPointOf(f.state, 1)));
    EXPECT_EQ(points->item(30)->text(), QStringLiteral("    1- 1000: 30"));
    f.zclick(QStringLiteral("显示号码对应信息"));  // the newest 11 draws
    ASSERT_EQ(points->count(), 11);
    EXPECT_FALSE(points->isHidden());
    // The 11 lines run from draw 30 - 11 + 1 = 20 to draw 30, not over the chosen draws 10 to 20,
    // so index 10 is draw 30.
    EXPECT_EQ(points->item(10)->text(), pointListLine(f.state, 30, drawPointOf(f.state, 30)));
}

TEST(HologramWindow, PlotPictureToolsAndPick)
{
    HologramWindowFixture f;
    f.zclick(QStringLiteral("2:开奖号码对应找点"));
    f.zclick(QStringLiteral("3:显示图形"));
    const HologramPlot& plot = f.z->plot();
    EXPECT_EQ(plot.span, 29);  // 40 clamped to the 30 draws
    // Thirty points joined in order have 29 segments between them. The check stops the test here,
    // as back() needs at least one.
    ASSERT_EQ(plot.segments.size(), 29u);
    PictureBox* pic = f.z->picture();
    const QImage image = pic->image();
    // The blue circle at the start of the last segment, and the red dotted segment near its end.
    const PlotSegment& s = plot.segments.back();
    const QPoint circle = pic->toPixel(s.startX, s.startY);
    // The mask drops the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(QColor(image.pixel(circle)).rgb() & 0xffffff, 0x0000ffu);
    bool red = false;
    const QPoint a = pic->toPixel(s.startX, s.startY), b = pic->toPixel(s.endX, s.endY);
    // A dotted line has gaps and rounding can shift it by a pixel, so places from 20% to 80% of
    // the way are tried, each with its eight neighbours. Starting at 20% keeps clear of the
    // circle.
    for (int t = 20; t <= 80 && !red; ++t) {
        const QPoint p = a + (b - a) * t / 100;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) red = red || (QColor(image.pixel(p + QPoint(dx, dy))).rgb() & 0xffffff) == 0xff0000;
    }
    EXPECT_TRUE(red);

    // Buttons without action change nothing; 取消选择 hides the markers and keeps the tool.
    f.tool(15)->trigger();
    EXPECT_EQ(f.z->tool_mode, 15);
    EXPECT_TRUE(f.z->markerVisible(Form_z::Line2));
    for (int p : {1, 2, 3, 16, 17, 19}) {
        f.tool(p)->trigger();
        EXPECT_EQ(f.z->tool_mode, 15) << p;
        EXPECT_TRUE(f.z->markerVisible(Form_z::Line2)) << p;
    }
    f.tool(11)->trigger();
    f.drag(QPoint(10, 10), QPoint(12, 12));
    EXPECT_TRUE(f.z->markerVisible(Form_z::Shape1_0));
    f.tool(13)->trigger();
    // Tool 13 takes the check mark on the toolbar without becoming the tool in use, so tool_mode
    // and the checked action differ from here on.
    EXPECT_EQ(f.z->tool_mode, 11);
    for (auto m : {Form_z::Shape1_0, Form_z::Shape1_1, Form_z::Line1, Form_z::Line2}) EXPECT_FALSE(f.z->markerVisible(m));
    EXPECT_TRUE(f.tool(13)->isChecked());
    EXPECT_FALSE(f.tool(11)->isChecked());

    // Measure: the status shows the height difference.
    f.tool(15)->trigger();
    f.drag(QPoint(10, 0), QPoint(10, 100));
    EXPECT_TRUE(f.zlabel(QStringLiteral("Panel2")).startsWith(QStringLiteral("距离:")));
    EXPECT_TRUE(f.zlabel(QStringLiteral("Panel1")).startsWith(QStringLiteral("X: ")));
    // The release ends the measurement, but the text it produced stays in the panel.
    EXPECT_FALSE(f.z->measuring);

    // A pick from the top edge (91) down one pixel lists the lowest combination only.
    f.tool(9)->trigger();
    f.drag(QPoint(40, 0), QPoint(40, 1));
    FrmInfo* info = f.z->info();
    EXPECT_TRUE(info->isVisible());
    ASSERT_EQ(info->entries().size(), 1u);
    EXPECT_EQ(f.z->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("共 1 注"));
    EXPECT_EQ(info->findChild<QListView*>(QStringLiteral("List1"))->model()->index(0, 0).data().toString(),
              QStringLiteral("1 2 3 4 5 6"));

    // The picture: missing at first (a message names it), then written as a bitmap of the
    // plot's size and opened.
    f.zclick(QStringLiteral("显示生成的图片"));
    // With no file there yet, nothing may reach the shell, so the single call counted below comes
    // from step 4.
    EXPECT_TRUE(f.shell.calls().empty());
    EXPECT_TRUE(f.msgs.shown().back().text.contains(QStringLiteral("1.bmp")));
    f.zclick(QStringLiteral("4.生成图片"));
    const QString bmp = hologramPicturePath(f.z->hologramFolder());
    ASSERT_EQ(f.shell.calls().size(), 1u);
    EXPECT_EQ(f.shell.calls()[0].target, bmp);
    // QImageReader takes size and format from the file itself, so both checks are on what was
    // written to disk.
    EXPECT_EQ(QImageReader(bmp).size(), pic->image().size());
    EXPECT_EQ(QImageReader(bmp).format(), QByteArray("bmp"));
}

// The plot's labels, crowded where neighbouring draws' points lie close, are printed apart: a label
// whose place lies on an earlier one moves to a free corner of its point, so few still cover
// another; each stands whole inside the plot.
TEST(HologramWindow, PlotLabelsAreMovedOffEachOther)
{
    HologramWindowFixture f;
    f.zclick(QStringLiteral("2:开奖号码对应找点"));
    f.zclick(QStringLiteral("3:显示图形"));
    PictureBox* pic = f.z->picture();
    const auto& texts = pic->printedTexts();
    const std::vector<PlotSegment>& segments = f.z->plot().segments;
    // The loops pair texts[i] with segments[i], so there must be one text for each segment, in the
    // same order.
    ASSERT_EQ(texts.size(), segments.size());
    int crowded = 0, covered = 0;  // pairs whose planned places, and whose places, cover each other
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].text.toStdString());
        EXPECT_EQ(texts[i].text, segments[i].label);
        EXPECT_TRUE(pic->rect().contains(texts[i].rect));
        const QPoint planned = pic->toPixel(segments[i].endX, segments[i].endY);
        // Only earlier labels are compared, so each pair counts once and no label meets itself.
        // Shifting an ink rectangle by the planned place minus the actual one shows where it would
        // lie had the label not been moved.
        for (size_t j = 0; j < i; ++j) {
            const QPoint plannedBefore = pic->toPixel(segments[j].endX, segments[j].endY);
            crowded += texts[i].ink.translated(planned - texts[i].rect.topLeft())
                           .intersects(texts[j].ink.translated(plannedBefore - texts[j].rect.topLeft()));
            covered += texts[i].ink.intersects(texts[j].ink);
        }
    }
    EXPECT_GE(crowded, 3);  // the history crowds labels
    // At most a third, in whole numbers: with 7 crowded pairs, 2 covered ones pass (6 <= 7) and 3
    // fail (9 > 7). The minimum above keeps a plot without crowding from passing.
    EXPECT_LE(covered * 3, crowded);
}

TEST(HologramWindow, TheTicketListHandsItsEntriesToTheReductionWindowAndExportsThem)
{
    HologramWindowFixture f;
    FrmInfo* info = f.z->info();
    EXPECT_EQ(info->windowTitle(), QStringLiteral("信息"));
    EXPECT_FALSE(info->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The values match place times number added up: 1*1 + 2*2 + 3*3 + 4*4 + 5*5 + 6*6 = 91, and a
    // 7 in the last place adds 6 more for 97.
    info->setEntries(showdata(96, 98));  // 1 2 3 4 5 6 is 91; 97: 1 2 3 4 5 7; 98: none
    // A copy taken before the buttons are pressed, so later counts are compared with what the list
    // held at first.
    const std::vector<std::int32_t> entries = info->entries();
    ASSERT_FALSE(entries.empty());

    QTest::mouseClick(info->findChild<QPushButton*>(QStringLiteral("导出")), Qt::LeftButton);
    QStringList lines;
    ASSERT_TRUE(TextFile::readLines(info->exportPath(), &lines));
    ASSERT_EQ(lines.size(), int(entries.size()));
    EXPECT_EQ(lines[0], QStringLiteral("1 2 3 4 5 7"));
    EXPECT_EQ(f.shell.calls().back().target, info->exportPath());

    QTest::mouseClick(info->findChild<QPushButton*>(QStringLiteral("缩水")), Qt::LeftButton);
    EXPECT_EQ(f.state.ticket_count, (long long)entries.size());
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QString::number(entries.size()));
    // The entry exported as plain numbers appears here with two digits each and nothing after the
    // plus.
    EXPECT_EQ(f.grid()->TextMatrix(1, 1), QStringLiteral("01 02 03 04 05 07 + "));
}

}  // namespace
}  // namespace xylp::test
