#include "platform/ui/flex_grid.h"
#include "platform/text_file.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "platform/ui/virtual_grid.h"
#include "reduction/prize_check.h"
#include "reduction/ui/prize_check_window.h"
#include "reduction_window_fixture.h"
#include "support/accessibility_events.h"
#include "support/needs.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Handles this process holds on the file at path (Linux; -1 where /proc cannot tell). A handle on
// a file that was since replaced by a rename still counts.
int openHandlesOn(const QString& path)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists()) return -1;
    const QString file = QFileInfo(path).absoluteFilePath();
    int n = 0;
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (target == file || target == file + QStringLiteral(" (deleted)")) ++n;
    }
    return n;
}

struct PrizeWindowFixture : WindowFixture {
    MsgBox::Script msgs;
    Shell::Script shell;
    std::unique_ptr<Form_zjcx> p;

    void open()
    {
        p = std::make_unique<Form_zjcx>(state);
        p->show();
    }
    template <class T>
    T* pchild(const QString& name) const
    {
        return namedChild<T>(p.get(), name);
    }
    void pclick(const QString& name) { QTest::mouseClick(pchild<QPushButton>(name), Qt::LeftButton); }
    void choose(const QString& combo, int index)
    {
        auto* c = pchild<QComboBox>(combo);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    QLineEdit* drawBox() const { return pchild<QLineEdit>(QStringLiteral("Text1")); }
    VirtualGrid* results() const { return pchild<VirtualGrid>(QStringLiteral("MSFlexGrid1")); }
    FlexGrid* table() const { return pchild<FlexGrid>(QStringLiteral("MSFlexGrid2")); }
    QString label5(int i) const { return pchild<QLabel>(QStringLiteral("Label5_%1").arg(i))->text(); }
    // Generates reds 1..7 (with the given blues) in the reduction window.
    void generate(const std::vector<int>& reds, const std::vector<int>& blues)
    {
        for (int n : reds) tickRed(n);
        for (int n : blues) tickBlue(n);
        click(QStringLiteral("cshm"));
    }
    // Makes the current ticket file count records of the one text, replacing it by a rename.
    void ticketsOf(const QString& text, long long count)
    {
        TicketFileWriter writer(tempTicketFilePath(state));
        ASSERT_TRUE(writer.open());
        for (long long i = 0; i < count; ++i) writer.appendText(text);
        ASSERT_TRUE(writer.commit());
        setCurrentTicketFile(state, writer.targetPath(), count);
    }
    void clickAmount(int row)
    {
        FlexGrid* g = table();
        const QRect cell = g->visualRect(g->model()->index(row, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST(PrizeCheckWindow, LoadFillsListsDrawTextAndPrizeTable)
{
    PrizeWindowFixture f;
    f.state.last_draw_index = 25;  // the analysis window ends before the newest draw
    f.open();
    EXPECT_EQ(f.p->windowTitle(), QStringLiteral("中奖查询"));
    EXPECT_FALSE(f.p->windowFlags() & Qt::WindowCloseButtonHint);
    auto* draws = f.pchild<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_EQ(draws->count(), 30);
    EXPECT_EQ(draws->itemText(0), f.state.drawNumberText(30));
    EXPECT_EQ(draws->currentText(), f.state.drawNumberText(25));
    QStringList reds;
    for (int k = 1; k <= 6; ++k) reds << QString::number(f.state.red(25, k));
    const QString text25 = reds.join(u' ') + QStringLiteral(" + ") + QString::number(f.state.blue(25));
    EXPECT_EQ(f.drawBox()->text(), text25);
    EXPECT_EQ(f.pchild<QComboBox>(QStringLiteral("Combo2_0"))->count(), 33);
    EXPECT_EQ(f.pchild<QComboBox>(QStringLiteral("Combo2_6"))->count(), 16);
    EXPECT_EQ(f.table()->TextMatrix(6, 1), QStringLiteral("2+1或1+1或0+1"));
    EXPECT_EQ(f.table()->TextMatrix(1, 2), QStringLiteral("5000000"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.label5(i), QStringLiteral("0"));

    // A draw of the analysis window sets the seven lists and the text; a newer one changes nothing.
    f.choose(QStringLiteral("Combo1"), 30 - 20);
    EXPECT_EQ(f.pchild<QComboBox>(QStringLiteral("Combo2_2"))->currentText(), QString::number(f.state.red(20, 3)));
    EXPECT_TRUE(f.drawBox()->text().endsWith(QStringLiteral(" + ") + QString::number(f.state.blue(20))));
    const QString text20 = f.drawBox()->text();
    f.choose(QStringLiteral("Combo1"), 0);  // draw 30, after last_draw_index
    EXPECT_EQ(f.drawBox()->text(), text20);

    // A number list choice rebuilds the text; typing does not.
    f.choose(QStringLiteral("Combo2_6"), 15);
    EXPECT_TRUE(f.drawBox()->text().endsWith(QStringLiteral(" + 16")));
    f.pchild<QComboBox>(QStringLiteral("Combo2_6"))->setEditText(QStringLiteral("3"));
    EXPECT_TRUE(f.drawBox()->text().endsWith(QStringLiteral(" + 16")));
}

TEST(PrizeCheckWindow, ChecksShowWinnersCountersAndStatus)
{
    PrizeWindowFixture f;
    f.generate(range(1, 7), {3, 11});
    f.open();
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    f.pclick(QStringLiteral("中奖查询"));
    EXPECT_EQ(f.results()->Rows(), 15);
    EXPECT_EQ(f.results()->TextMatrix(0, 1), QStringLiteral("中奖号码"));
    EXPECT_EQ(f.results()->TextMatrix(1, 1), QStringLiteral("01 02 03 04 05 06 + 03"));
    EXPECT_EQ(f.results()->TextMatrix(2, 2), QStringLiteral("一等奖(6+1)"));
    EXPECT_EQ(f.results()->TextMatrix(2, 3), QStringLiteral("5000000"));
    EXPECT_EQ(f.label5(0), QStringLiteral("1注"));
    EXPECT_EQ(f.label5(2), QStringLiteral("6注"));
    EXPECT_EQ(f.label5(3), QStringLiteral("14注"));
    EXPECT_EQ(f.label5(4), QStringLiteral("5119200 元"));
    EXPECT_EQ(f.pchild<QLabel>(QStringLiteral("Panel1"))->text(), QStringLiteral("四等奖:6注，1200元"));
    EXPECT_EQ(f.pchild<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 7);

    // D35: another list made meanwhile is read by the next check.
    f.click(QStringLiteral("复原"));
    f.click(QStringLiteral("清除生肖码"));
    f.generate(range(1, 8), {});
    f.pclick(QStringLiteral("中奖查询"));
    EXPECT_EQ(f.state.prize_check_ticket_count, 28);
    EXPECT_EQ(f.label5(1), QStringLiteral("1注"));   // 1..6 without blue: 二等奖
    EXPECT_EQ(f.label5(3), QStringLiteral("28注"));  // twelve 5+0 and fifteen 4+0 besides
}

// The check's result is told once, as the frame and the status bar show it (every level, the fourth
// to the sixth with their amounts as the status bar has them, then the totals), by the button the
// check was run from: a screen reader on it hears its name with the result. The labels that show the
// result and the status bar's panels tell none of their new texts.
TEST(PrizeCheckWindow, TheResultIsToldOnceByTheFocusedButton)
{
    PrizeWindowFixture f;
    f.generate(range(1, 7), {3, 11});
    f.open();
    f.p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.p.get()));
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    auto* run = f.pchild<QPushButton>(QStringLiteral("中奖查询"));
    run->setFocus(Qt::TabFocusReason);
    HeardEvents heard;
    QTest::keyClick(run, Qt::Key_Space);
    const QString result = QStringLiteral("一等奖：1注 二等奖：1注 三等奖：6注 四等奖:6注，1200元 五等奖:0注，0元 "
                                          "六等奖:0注，0元 总计中奖：14注 总中奖金额：5119200 元");
    const std::vector<HeardEvent> told = heard.of(QAccessible::NameChanged, run);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, QStringLiteral("中奖查询 ") + result);
    int tellingTheTotal = 0;
    for (const HeardEvent& e : heard.all()) {
        EXPECT_FALSE(qobject_cast<QLabel*>(e.object.data())) << e.type << " " << e.name.toStdString();
        tellingTheTotal += e.name.contains(QStringLiteral("5119200")) || e.description.contains(QStringLiteral("5119200"));
    }
    EXPECT_EQ(tellingTheTotal, 1);
}

TEST(PrizeCheckWindow, NoTicketsOrABadDrawTextChangeNothing)
{
    PrizeWindowFixture f;
    f.open();
    f.pclick(QStringLiteral("中奖查询"));
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_EQ(f.msgs.shown()[0].text, QStringLiteral("无投注结果!"));
    EXPECT_EQ(f.msgs.shown()[0].title, QStringLiteral("星渊罗盘双色球版"));
    EXPECT_EQ(f.label5(3), QStringLiteral("0"));

    f.generate(range(1, 7), {11});
    f.msgs.clear();
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    f.pclick(QStringLiteral("中奖查询"));
    ASSERT_EQ(f.results()->Rows(), 8);
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 + 11"));
    f.pclick(QStringLiteral("中奖查询"));
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_EQ(f.msgs.shown()[0].text, QStringLiteral("开奖号码有误：1 2 3 4 5 + 11"));
    EXPECT_EQ(f.results()->Rows(), 8);
    EXPECT_EQ(f.label5(3), QStringLiteral("7注"));
}

TEST(PrizeCheckWindow, ThePrizeTableShowsEveryTextWhole)
{
    PrizeWindowFixture f;
    f.open();
    FlexGrid* g = f.table();
    EXPECT_GE(g->ColWidth(1), 1500);
    EXPECT_GE(g->ColWidth(2), 1300);
    for (int r = 0; r <= kPrizeLevels; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_GE(g->ColWidth(c), g->textWidthTwips(g->TextMatrix(r, c))) << r << ',' << c;
    EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
}

// The results are shown with the ticket file closed, so a generation or a filter pass can replace
// it meanwhile; neither the rows nor the report show another list's tickets beside this check's levels.
TEST(PrizeCheckWindow, ResultsHoldNoHandleOnTheTicketFileAndNeverPairAReplacedOnesTickets)
{
    PrizeWindowFixture f;
    const QString first = QStringLiteral("01 02 03 04 05 06 + 11");
    const QString second = QStringLiteral("07 08 09 10 11 12 + 11");
    f.ticketsOf(first, 2500);
    const QString path = f.state.ticket_file_path;
    XYLP_NEEDS(openHandlesOn(path) >= 0, "/proc/self/fd, to count the open handles on the ticket file");
    f.open();
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    f.pclick(QStringLiteral("中奖查询"));
    ASSERT_EQ(f.results()->Rows(), 2501);
    f.p->grab();
    EXPECT_EQ(f.results()->TextMatrix(1, 1), first);
    EXPECT_EQ(f.results()->TextMatrix(1200, 1), first);
    EXPECT_EQ(openHandlesOn(path), 0);

    f.ticketsOf(second, 2600);
    ASSERT_EQ(f.state.ticket_file_path, path);
    f.p->grab();
    EXPECT_EQ(f.results()->TextMatrix(1, 1), first);     // read before the replacement
    EXPECT_EQ(f.results()->TextMatrix(1200, 1), first);
    EXPECT_EQ(f.results()->TextMatrix(2400, 1), QString());  // not read before: no text of the new list
    EXPECT_EQ(f.results()->TextMatrix(2400, 2), QStringLiteral("一等奖(6+1)"));
    EXPECT_EQ(openHandlesOn(path), 0);
    // Nor does the report: it is refused until the next check.
    f.pclick(QStringLiteral("保存结果"));
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_TRUE(f.msgs.shown()[0].text.startsWith(QStringLiteral("中奖结果没有保存。")));
    EXPECT_FALSE(QFileInfo::exists(f.p->reportPath()));
    EXPECT_TRUE(f.shell.calls().empty());

    f.pclick(QStringLiteral("中奖查询"));
    ASSERT_EQ(f.results()->Rows(), 2601);
    EXPECT_EQ(f.results()->TextMatrix(1, 1), second);
    EXPECT_EQ(f.results()->TextMatrix(2600, 1), second);
    EXPECT_EQ(f.results()->TextMatrix(2600, 2), QStringLiteral("六等奖(0+1)"));
    f.pclick(QStringLiteral("保存结果"));
    QStringList lines;
    ASSERT_TRUE(TextFile::readLines(f.p->reportPath(), &lines));
    EXPECT_EQ(lines.size(), 2 + 2600 + 4);
    EXPECT_TRUE(lines[2].contains(second));
    EXPECT_EQ(openHandlesOn(path), 0);
}

TEST(PrizeCheckWindow, OnlyTheFirstThreeAmountsCanBeEditedAndTheNextCheckUsesThem)
{
    PrizeWindowFixture f;
    f.generate(range(1, 7), {11});
    f.open();
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    auto* editor = f.pchild<QLineEdit>(QStringLiteral("Text2"));
    f.clickAmount(4);
    EXPECT_FALSE(editor->isVisible());
    f.clickAmount(1);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("5000000"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("6000000"));
    EXPECT_EQ(f.table()->TextMatrix(1, 2), QStringLiteral("6000000"));
    f.pclick(QStringLiteral("中奖查询"));
    EXPECT_EQ(f.label5(4), QStringLiteral("6018000 元"));  // 6000000 + 6 x 3000

    f.clickAmount(3);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("x"));
    f.pclick(QStringLiteral("中奖查询"));
    EXPECT_EQ(f.label5(4), QStringLiteral("6000000 元"));  // a non-numeric amount counts 0
}

// The same amount box from the keyboard, on the cell picked with the arrow keys: F2, Enter or a digit
// opens it (a digit in place of the amount), Enter or Tab ends it, Escape puts the amount back;
// other cells open nothing. Then the check runs from the keyboard with the amount typed.
TEST(PrizeCheckWindow, TheKeysOpenTheAmountBoxAndEndIt)
{
    PrizeWindowFixture f;
    f.generate(range(1, 7), {11});
    f.open();
    f.p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.p.get()));
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    auto* editor = f.pchild<QLineEdit>(QStringLiteral("Text2"));
    FlexGrid* table = f.table();
    const auto focus = [] { return QApplication::focusWidget(); };
    // Tab from the draw box to the table (the arrow keys then pick its first data cell).
    f.drawBox()->setFocus();
    for (int i = 0; i < 40 && focus() != table; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), table);
    QTest::keyClick(table, Qt::Key_Down);
    ASSERT_EQ(table->currentIndex(), table->model()->index(1, 1));
    QTest::keyClick(table, Qt::Key_F2);
    EXPECT_FALSE(editor->isVisible()) << "the hit count is no amount";
    QTest::keyClick(table, Qt::Key_Right);

    struct Case {
        const char* what;
        Qt::Key open;       // the key that opens the box
        const char* typed;  // then typed into it
        Qt::Key end;        // the key that ends it
        const char* amount;  // the cell's text after it
        bool focusOnTable;
    };
    const Case cases[] = {
        {"F2, typed on, Enter", Qt::Key_F2, "1", Qt::Key_Return, "50000001", true},
        {"Enter, Escape puts the amount back", Qt::Key_Return, "9", Qt::Key_Escape, "50000001", true},
        {"a digit starts the amount, Escape", Qt::Key_7, "00", Qt::Key_Escape, "50000001", true},
        {"a digit starts the amount, Tab", Qt::Key_6, "000000", Qt::Key_Tab, "6000000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->setFocus();
        HeardEvents heard;
        QTest::keyClick(table, c.open);
        QApplication::processEvents();  // what the focus's coming does to the box
        ASSERT_TRUE(editor->isVisible());
        ASSERT_EQ(focus(), editor);
        // The box is heard by its cell: the row's prize level and the column's caption.
        const QString cell = table->TextMatrix(1, 0) + u' ' + table->TextMatrix(0, 2);
        EXPECT_EQ(cell, QStringLiteral("一 中奖奖金(元)"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name), cell);
        const std::vector<HeardEvent> focused = heard.of(QAccessible::Focus, editor);
        ASSERT_FALSE(focused.empty());
        EXPECT_EQ(focused.back().name, cell);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, c.end);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(table->TextMatrix(1, 2), QString::fromLatin1(c.amount));
        EXPECT_EQ(focus() == table, c.focusOnTable);
    }
    EXPECT_EQ(f.label5(4), QStringLiteral("0"));  // Enter in the box ran no check

    // A lower level's amount opens nothing.
    table->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_5);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(table->TextMatrix(4, 2), QStringLiteral("200"));

    // 中奖查询 from the keyboard uses the amount typed.
    auto* run = f.pchild<QPushButton>(QStringLiteral("中奖查询"));
    for (int i = 0; i < 60 && focus() != run; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    ASSERT_EQ(focus(), run);
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));  // the draw list passed on the way shows its own
    QTest::keyClick(run, Qt::Key_Return);
    EXPECT_EQ(f.label5(4), QStringLiteral("6018000 元"));  // 6000000 + 6 x 3000
}

// 关闭 is the window's only way out: Escape presses it from any control, while the amount box over
// the table keeps its Escape (it puts the amount back).
TEST(PrizeCheckWindow, EscapePressesClose)
{
    const char* const focusOn[] = {"Text1", "Combo3", "中奖查询", "table"};
    for (const char* name : focusOn) {
        SCOPED_TRACE(name);
        PrizeWindowFixture f;
        f.generate(range(1, 7), {11});
        f.open();
        f.p->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.p.get()));
        QWidget* w = QString::fromUtf8(name) == QStringLiteral("table") ? static_cast<QWidget*>(f.table())
                                                                         : f.pchild<QWidget>(QString::fromUtf8(name));
        ASSERT_TRUE(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(f.p->isVisible());
    }
    PrizeWindowFixture f;
    f.generate(range(1, 7), {11});
    f.open();
    f.p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.p.get()));
    FlexGrid* table = f.table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, 2));
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = f.pchild<QLineEdit>(QStringLiteral("Text2"));
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(f.p->isVisible());
}

// The amount box over the table ends as the focus leaves it for another control, whatever moved the
// focus (Tab, a click, a mnemonic), keeping the amount typed: it is never left open over the table as
// a stop of its own, where an Escape meant for the window would only put its amount back. From the
// table, one Escape then closes the window. The window losing the keyboard for a moment leaves the
// box open, with the focus back in it when the window gets the keyboard again.
TEST(PrizeCheckWindow, TheAmountBoxEndsAsTheFocusLeavesItSoOneEscapeCloses)
{
    // How the focus leaves the box: for another control (with the reason given), or with the window.
    const Qt::FocusReason reasons[] = {Qt::TabFocusReason, Qt::MouseFocusReason, Qt::ShortcutFocusReason,
                                       Qt::OtherFocusReason, Qt::ActiveWindowFocusReason};
    for (const Qt::FocusReason why : reasons) {
        SCOPED_TRACE(int(why));
        PrizeWindowFixture f;
        QWidget elsewhere;
        elsewhere.show();
        f.generate(range(1, 7), {11});
        f.open();
        f.p->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.p.get()));
        FlexGrid* table = f.table();
        auto* editor = f.pchild<QLineEdit>(QStringLiteral("Text2"));
        table->setFocus();
        table->setCurrentIndex(table->model()->index(1, 2));
        QTest::keyClick(table, Qt::Key_7);
        ASSERT_TRUE(editor->hasFocus());
        if (why == Qt::ActiveWindowFocusReason) {
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            EXPECT_TRUE(editor->isVisible());
            f.p->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.p.get()));
            EXPECT_TRUE(editor->hasFocus());
            continue;
        }
        f.pchild<QWidget>(QStringLiteral("Combo3"))->setFocus(why);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(table->TextMatrix(1, 2), QStringLiteral("7"));
        // Back to the table by keys, either way round: the table is the stop, never the box.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            f.pchild<QWidget>(QStringLiteral("Combo3"))->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 60 && QApplication::focusWidget() != table; ++i) {
                ASSERT_NE(QApplication::focusWidget(), editor);
                QTest::keyClick(QApplication::focusWidget(), key);
            }
            ASSERT_EQ(QApplication::focusWidget(), table);
        }
        QTest::keyClick(table, Qt::Key_Escape);
        EXPECT_FALSE(f.p->isVisible());
    }
}

TEST(PrizeCheckWindow, HighlightColoursTheChosenLevelAndANewCheckClearsIt)
{
    PrizeWindowFixture f;
    f.generate(range(1, 7), {3, 11});
    f.open();
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    f.pclick(QStringLiteral("中奖查询"));
    f.choose(QStringLiteral("Combo3"), 3);  // 三等奖
    const Colour cyan = rgb(0, 200, 200);
    int coloured = 0;
    for (int r = 1; r < f.results()->Rows(); ++r) {
        const bool third = f.results()->TextMatrix(r, 2).startsWith(QStringLiteral("三等奖"));
        for (int c = 0; c < 4; ++c) EXPECT_EQ(f.results()->CellBackColor(r, c), third ? cyan : 0) << r;
        coloured += third ? 1 : 0;
    }
    EXPECT_EQ(coloured, 6);
    f.choose(QStringLiteral("Combo3"), 1);
    EXPECT_EQ(f.results()->CellBackColor(2, 0), cyan);
    EXPECT_EQ(f.results()->CellBackColor(3, 0), 0u);
    f.pclick(QStringLiteral("中奖查询"));
    EXPECT_EQ(f.results()->CellBackColor(2, 0), 0u);
}

TEST(PrizeCheckWindow, SaveWritesTheReportAndOpensIt)
{
    PrizeWindowFixture f;
    f.generate(range(1, 7), {3, 11});
    f.open();
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 11"));
    f.pclick(QStringLiteral("中奖查询"));
    f.pclick(QStringLiteral("保存结果"));
    QStringList lines;
    ASSERT_TRUE(TextFile::readLines(f.p->reportPath(), &lines));
    EXPECT_EQ(lines.size(), 2 + 14 + 4);
    ASSERT_EQ(f.shell.calls().size(), 1u);
    EXPECT_EQ(f.shell.calls()[0].target, f.p->reportPath());

    QDir(f.folder.file(QStringLiteral("tzh"))).removeRecursively();
    f.pclick(QStringLiteral("保存结果"));
    EXPECT_EQ(f.shell.calls().size(), 1u);
    ASSERT_FALSE(f.msgs.shown().empty());
    EXPECT_TRUE(f.msgs.shown().back().text.contains(QStringLiteral("zj_data.txt")));
}

TEST(PrizeCheckWindow, AllCombinationsWithAllBluesFillTheGridWithEveryWinner)
{
    PrizeWindowFixture f;
    ASSERT_TRUE(generateFromPads(f.state, range(1, 33), range(1, 16), QString()).replaced);
    ASSERT_EQ(f.state.ticket_count, 1107568);
    f.open();
    f.drawBox()->setText(QStringLiteral("1 2 3 4 5 6 + 1"));
    f.pclick(QStringLiteral("中奖查询"));
    // Every record wins with blue 1; the 5428 records with four or more red hits win with the
    // other fifteen blues as well.
    const long long winners = 1107568 + 5428 * 15;
    EXPECT_EQ(f.p->winning_ticket_count(), winners);
    EXPECT_EQ(f.results()->Rows(), winners + 1);
    EXPECT_EQ(f.results()->TextMatrix(1, 1), QStringLiteral("01 02 03 04 05 06 + 01"));
    EXPECT_EQ(f.results()->TextMatrix(1, 2), QStringLiteral("一等奖(6+1)"));
    EXPECT_EQ(f.results()->TextMatrix(2, 2), QStringLiteral("二等奖(6+0)"));
    EXPECT_EQ(f.results()->TextMatrix(int(winners), 0), QStringLiteral("1107568"));
    EXPECT_EQ(f.results()->TextMatrix(int(winners), 1), QStringLiteral("28 29 30 31 32 33 + 01"));
    EXPECT_EQ(f.results()->TextMatrix(int(winners), 2), QStringLiteral("六等奖(0+1)"));
    EXPECT_EQ(f.pchild<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 1107568);
    // The winners are kept in eight bytes each, with no text.
    EXPECT_LE(f.p->lastCheck().winners().capacity() * sizeof(PrizeWinner), size_t(winners) * 8 * 2);
}

}  // namespace
}  // namespace xylp::test
