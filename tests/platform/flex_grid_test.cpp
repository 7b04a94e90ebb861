// FlexGrid: texts and formats by position, header cells, the generic sort and header clicks.
#include "platform/ui/flex_grid.h"
#include "platform/ui/focus_frame.h"
#include "support/grid_look.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace xylp::test {
namespace {

// A grid with one header row and the draw-number column, filled from a list of data rows.
void fill(FlexGrid& grid, const QStringList& header, const std::vector<QStringList>& rows)
{
    grid.setRedraw(false);
    grid.setCols(int(header.size()));
    grid.setRows(int(rows.size()) + 1);
    for (int c = 0; c < header.size(); ++c) grid.setTextMatrix(0, c, header[c]);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) grid.setTextMatrix(int(r) + 1, c, rows[r][c]);
    }
    grid.setRedraw(true);
}

QStringList column(const FlexGrid& grid, int col)
{
    QStringList out;
    for (int r = 0; r < grid.Rows(); ++r) out << grid.TextMatrix(r, col);
    return out;
}

QPoint cellCentre(FlexGrid& grid, int row, int col)
{
    return grid.visualRect(grid.model()->index(row, col)).center();
}

TEST(FlexGrid, TextsByPositionSurviveResizingAndOutsideReadsAreEmpty)
{
    FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);

    grid.setRows(5);
    grid.setCols(4);
    grid.setTextMatrix(0, 0, QStringLiteral("期号"));
    grid.setTextMatrix(4, 3, QStringLiteral(" 12 次"));
    grid.setTextMatrix(7, 1, QStringLiteral("lost"));  // outside: ignored
    grid.setTextMatrix(-1, 0, QStringLiteral("lost"));
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("期号"));
    EXPECT_EQ(grid.TextMatrix(4, 3), QStringLiteral(" 12 次"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
    EXPECT_EQ(grid.TextMatrix(7, 1), QString());
    EXPECT_EQ(grid.TextMatrix(0, -1), QString());

    grid.setRows(10);
    EXPECT_EQ(grid.TextMatrix(4, 3), QStringLiteral(" 12 次"));
    grid.setRows(4);  // row 4 goes
    EXPECT_EQ(grid.TextMatrix(4, 3), QString());
    grid.setRows(5);
    EXPECT_EQ(grid.TextMatrix(4, 3), QString());

    grid.setRow(2);
    grid.setCol(1);
    grid.setText(QStringLiteral("07"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("07"));
    EXPECT_EQ(grid.Text(), QStringLiteral("07"));
}

TEST(FlexGrid, CurrentCellIsClampedIntoTheGrid)
{
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setRow(9);
    grid.setCol(-4);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.Col(), 0);
    grid.setRows(2);
    EXPECT_EQ(grid.Row(), 1);
    grid.setRows(0);
    grid.setTextMatrix(0, 0, QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(0, 0), QString());
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.setRows(3);  // the header row comes back with the rows
    EXPECT_EQ(grid.FixedRows(), 1);
}

TEST(FlexGrid, FormatsAreReadableAndZeroMeansTheGridsOwnColour)
{
    FlexGrid grid;
    grid.setRows(4);
    grid.setCols(4);
    grid.setCellBackColor(1, 2, rgb(255, 0, 0));
    grid.setCellForeColor(1, 2, rgb(255, 255, 255));
    grid.setCellFontBold(1, 2, true);
    grid.setCellAlignment(1, 2, CellAlign::CenterTop);
    grid.setTextMatrix(1, 2, QStringLiteral("5"));
    EXPECT_EQ(grid.CellBackColor(1, 2), rgb(255, 0, 0));
    EXPECT_EQ(grid.CellForeColor(1, 2), rgb(255, 255, 255));
    EXPECT_TRUE(grid.CellFontBold(1, 2));
    EXPECT_EQ(grid.CellAlignment(1, 2), CellAlign::CenterTop);

    // The view sees the same formats.
    const QModelIndex index = grid.model()->index(1, 2);
    EXPECT_EQ(index.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(index.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 255, 255));
    EXPECT_TRUE(index.data(Qt::FontRole).value<QFont>().bold());

    grid.setCellBackColor(1, 2, 0);
    grid.setCellForeColor(1, 2, 0);
    EXPECT_EQ(grid.CellBackColor(1, 2), 0u);
    EXPECT_FALSE(index.data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(index.data(Qt::ForegroundRole).isValid());

    // The current-cell forms act on (Row, Col); empty cells read as defaults.
    grid.setRow(3);
    grid.setCol(1);
    grid.setCellBackColor(rgb(0, 200, 200));
    EXPECT_EQ(grid.CellBackColor(3, 1), rgb(0, 200, 200));
    EXPECT_EQ(grid.CellBackColor(2, 3), 0u);
    EXPECT_FALSE(grid.CellFontBold(2, 3));

    grid.setColAlignment(3, CellAlign::RightCenter);
    EXPECT_EQ(grid.CellAlignment(2, 3), CellAlign::RightCenter);
    EXPECT_EQ(grid.CellAlignment(2, 0), CellAlign::General);

    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_EQ(grid.CellBackColor(3, 1), 0u);
    EXPECT_FALSE(grid.CellFontBold(1, 2));
    EXPECT_EQ(grid.Rows(), 4);
}


// The cells are kept row after row: adding or removing columns or rows keeps every cell that stays,
// text and formats, at its own row and column, and the sizes the window gave the columns and rows.
TEST(FlexGrid, CellsAndSizesKeepTheirPlacesWhenColumnsOrRowsChange)
{
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setColWidth(2, 600);
    grid.setRowHeight(2, 300);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    grid.setCellBackColor(2, 1, rgb(255, 0, 0));
    grid.setCellFontBold(1, 2, true);

    grid.setCols(5);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("2,1"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("1,2"));
    EXPECT_EQ(grid.TextMatrix(1, 3), QString());
    EXPECT_EQ(grid.TextMatrix(2, 4), QString());
    EXPECT_EQ(grid.CellBackColor(2, 1), rgb(255, 0, 0));
    EXPECT_TRUE(grid.CellFontBold(1, 2));
    EXPECT_FALSE(grid.CellFontBold(1, 3));
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), QStringLiteral("2,1"));  // the view reads the same

    grid.setTextMatrix(2, 4, QStringLiteral("new"));
    grid.setCols(2);  // column 2 goes with its bold cell
    grid.setCols(5);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("2,0"));
    EXPECT_EQ(grid.CellBackColor(2, 1), rgb(255, 0, 0));
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    EXPECT_FALSE(grid.CellFontBold(1, 2));
    EXPECT_EQ(grid.TextMatrix(2, 4), QString());

    grid.setColWidth(1, 900);
    grid.setRows(40);
    grid.setCols(6);
    EXPECT_EQ(grid.ColWidth(1), 900);
    EXPECT_EQ(grid.RowHeight(2), 300);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("2,1"));
    EXPECT_EQ(grid.TextMatrix(39, 5), QString());
}
TEST(FlexGrid, SizesAreInTwips)
{
    FlexGrid grid;
    grid.setCols(4);
    grid.setColWidth(1, 2600);
    EXPECT_EQ(grid.columnWidth(1), 173);  // 2600 / 15, rounded
    EXPECT_EQ(grid.ColWidth(1), 173 * 15);
    grid.setColWidth(-1, 650);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.columnWidth(c), 43);
    grid.setRowHeight(1, 300);
    EXPECT_EQ(grid.RowHeight(1), 300);
    EXPECT_EQ(grid.ColWidth(9), 0);
}

// The narrow number columns of the windows (320 twips) hold two-digit numbers and three-digit counts
// whole in the grid's face, margins included; rows keep the default height of 240 twips.
TEST(FlexGrid, NarrowNumberColumnsHoldTheirTextsInTheGridsFace)
{
    FlexGrid grid;
    const int column = twipsToPixels(320);
    for (int n = 0; n <= 999; ++n) {
        const QString text = n <= 33 ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
        ASSERT_LE(FlexGrid::textRoomPixels(text, grid.font()), column) << text.toStdString();
    }
    EXPECT_LE(grid.textWidthTwips(QStringLiteral("126")), 320);
    EXPECT_EQ(grid.RowHeight(1), 240);
}

// A column widened to its texts holds the widest of them whole, a bold cell's in the bold face; a
// column wide enough already, or empty, keeps its width.
TEST(FlexGrid, AColumnWidensToItsWidestText)
{
    struct Cell {
        QString text;
        bool bold = false;
    };
    struct Case {
        const char* name;
        int givenTwips;
        std::vector<Cell> cells;  // rows 0.. of column 1
        int widest;               // the cell whose text must fit, -1 when the column keeps its width
        QString family = {};      // a face other than the grid's own
    };
    QStringList many;  // the same long list in many rows, and a longer one among them
    for (int i = 0; i < 300; ++i) many << QStringLiteral(" 1 2 3 4 5 6 7 8 9 10 11");
    std::vector<Cell> manyCells;
    for (const QString& t : many) manyCells.push_back({t});
    manyCells[150] = {QStringLiteral(" 1 2 3 4 5 6 7 8 9 10 11 12")};
    const Case cases[] = {
        {"a long list", 1000, {{QStringLiteral("下上形")}, {QStringLiteral(" 14 15 16 18 20 22 31")}, {QStringLiteral(" 3")}}, 1},
        {"a heading wider than the numbers", 300, {{QStringLiteral("各期出现形数")}, {QStringLiteral("5")}}, 0},
        // (in a face whose bold is wider than its regular)
        {"a bold cell", 300, {{QStringLiteral("2222222")}, {QStringLiteral("2222222"), true}}, 1, QStringLiteral("DejaVu Sans")},
        {"many rows", 600, manyCells, 150},
        // (kerning draws A and V together: the first text's characters are wider, the second text is)
        {"kerned text", 300, {{QStringLiteral("AVAVAVAVAVAV")}, {QStringLiteral("xxxxxxxxxxxxx")}}, 1, QStringLiteral("DejaVu Sans")},
        {"wide enough already", 4000, {{QStringLiteral(" 1 2 3")}}, -1},
        {"empty", 500, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid grid;
        if (!c.family.isEmpty()) grid.setFont(QFont(c.family, 9));
        grid.setRows(std::max(int(c.cells.size()), 2));
        grid.setCols(3);
        grid.setColWidth(1, c.givenTwips);
        for (size_t r = 0; r < c.cells.size(); ++r) {
            grid.setTextMatrix(int(r), 1, c.cells[r].text);
            grid.setCellFontBold(int(r), 1, c.cells[r].bold);
        }
        const int given = grid.columnWidth(1), other = grid.columnWidth(2);
        grid.widenColToTexts(1);
        if (c.widest < 0) {
            EXPECT_EQ(grid.columnWidth(1), given);
        } else {
            QFont face = grid.font();
            face.setBold(c.cells[size_t(c.widest)].bold);
            const int need = FlexGrid::textRoomPixels(c.cells[size_t(c.widest)].text, face);
            EXPECT_GT(need, given);
            EXPECT_EQ(grid.columnWidth(1), need);
        }
        EXPECT_EQ(grid.columnWidth(2), other);
    }
}

// The current cell alone is not a selection: it shows the colour the window gave it (or none); a
// range of cells shows the selection colour.
TEST(FlexGrid, ASingleCurrentCellKeepsItsOwnColour)
{
    FlexGrid grid;
    grid.setRows(4);
    grid.setCols(4);
    grid.resize(300, 120);
    grid.setCellBackColor(1, 1, rgb(0, 0, 255));
    grid.setRow(1);
    grid.setCol(1);
    grid.show();
    QApplication::processEvents();
    EXPECT_TRUE(coloursNear(colourIn(grid, 1, 1), QColor(0, 0, 255))) << colourIn(grid, 1, 1).name().toStdString();
    EXPECT_TRUE(coloursNear(colourIn(grid, 1, 2), grid.palette().color(QPalette::Base))) << colourIn(grid, 1, 2).name().toStdString();

    grid.setRowSel(2);
    grid.setColSel(2);
    QApplication::processEvents();
    EXPECT_TRUE(coloursNear(colourIn(grid, 2, 2), grid.palette().color(QPalette::Highlight))) << colourIn(grid, 2, 2).name().toStdString();
}

// However a cell becomes current (a click, the arrow keys, Ctrl+Home/End, the program), it is the
// only cell marked: no selection is left in the view, and it keeps its own colour (or none) under
// the focus frame. The keys move among the data cells, never onto a header cell. A range, by a header click or a drag, is shown in the selection colour until
// the current cell moves on.
TEST(FlexGrid, TheCurrentCellKeepsItsColourHoweverItBecameCurrent)
{
    FlexGrid grid;
    grid.resize(400, 200);
    grid.setRows(6);
    grid.setCols(5);
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < 5; ++c)
            if ((r + c) % 2) grid.setCellBackColor(r, c, rgb(40 * r, 200, 50 * c));
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    QApplication::processEvents();
    const auto press = [&grid](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        return [&grid, key, mods] { QTest::keyClick(&grid, key, mods); };
    };
    const auto click = [&grid](int row, int col) {
        return [&grid, row, col] { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col)); };
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        int row, col;   // the current cell afterwards
        bool range;     // whether a range of cells is selected afterwards
    };
    const auto program = [&grid](int row, int col) {
        return [&grid, row, col] {
            grid.setRow(row);
            grid.setCol(col);
        };
    };
    const Step steps[] = {
        {"click", click(2, 2), 2, 2, false},
        {"Right", press(Qt::Key_Right), 2, 3, false},
        {"Down", press(Qt::Key_Down), 3, 3, false},
        {"Up", press(Qt::Key_Up), 2, 3, false},
        {"Ctrl+End", press(Qt::Key_End, Qt::ControlModifier), 5, 4, false},
        {"Ctrl+Home", press(Qt::Key_Home, Qt::ControlModifier), 1, 1, false},
        {"Up on the first data row", press(Qt::Key_Up), 1, 1, false},
        {"Left on the first data column", press(Qt::Key_Left), 1, 1, false},
        {"header click", click(0, 2), 1, 2, true},
        {"Down after a header click", press(Qt::Key_Down), 2, 2, false},
        {"the program", program(4, 3), 4, 3, false},
        {"Left", press(Qt::Key_Left), 4, 2, false},
        {"header click over a plain cell", click(0, 1), 1, 1, true},
        {"a drag over data cells", [&grid] {
             QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
             QTest::mouseMove(grid.viewport(), cellCentre(grid, 3, 2));
             QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 2));
         }, 2, 1, true},
        {"Right after a drag", press(Qt::Key_Right), 2, 2, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(grid.Row(), step.row);
        EXPECT_EQ(grid.Col(), step.col);
        EXPECT_EQ(grid.RowSel() != grid.Row() || grid.ColSel() != grid.Col(), step.range);
        EXPECT_EQ(grid.selectionModel()->hasSelection(), step.range);
        const Colour own = grid.CellBackColor(step.row, step.col);
        const QColor expected = own ? QColor::fromRgb(own) : grid.palette().color(QPalette::Base);
        const QColor shown = colourIn(grid, step.row, step.col);
        EXPECT_TRUE(coloursNear(shown, expected)) << shown.name().toStdString() << " instead of " << expected.name().toStdString();
        if (step.range) {
            const QColor below = colourIn(grid, step.row + 1, step.col);
            EXPECT_TRUE(coloursNear(below, grid.palette().color(QPalette::Highlight))) << below.name().toStdString();
        }
    }
}

// A grid the window fills again forgets a selection made on what it held before: a column the
// user sorted by a header click is not left marked over the new contents.
TEST(FlexGrid, ARefilledGridDropsItsOldSelection)
{
    struct Refill {
        const char* name;
        std::function<void(FlexGrid&)> fill;
    };
    const auto newContents = [](FlexGrid& g) {
        for (int r = 1; r < g.Rows(); ++r) {
            g.setTextMatrix(r, 2, QString::number(40 - r));
            g.setCellBackColor(r, 2, rgb(255, 255, 0));
        }
    };
    const Refill refills[] = {
        {"Clear, then new cells", [&](FlexGrid& g) { g.Clear(); newContents(g); }},
        {"new cells with Redraw off", [&](FlexGrid& g) {
             g.setRedraw(false);
             newContents(g);
             g.setRedraw(true);
         }},
    };
    for (const Refill& refill : refills) {
        SCOPED_TRACE(refill.name);
        FlexGrid grid;
        grid.resize(400, 300);
        fill(grid, {"期号", "AC", "n"}, {{"2024001", "3", "x"}, {"2024002", "8", "y"}, {"2024003", "6", "z"}});
        grid.show();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 2));
        QApplication::processEvents();
        ASSERT_EQ(grid.RowSel(), 3);
        ASSERT_TRUE(coloursNear(colourIn(grid, 3, 2), grid.palette().color(QPalette::Highlight)));

        refill.fill(grid);
        QApplication::processEvents();
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), 2);
        EXPECT_EQ(grid.RowSel(), 1);
        EXPECT_EQ(grid.ColSel(), 2);
        EXPECT_FALSE(grid.selectionModel()->hasSelection());
        // Row 1 holds the current cell, under the focus frame's light tint.
        for (int r = 2; r <= 3; ++r)
            EXPECT_TRUE(coloursNear(colourIn(grid, r, 2), QColor(255, 255, 0))) << r << ' ' << colourIn(grid, r, 2).name().toStdString();
    }
}

// A grid the window fills again has no current cell until the user picks one: the focus frame the
// user left on a cell of the old contents does not stay there over the new ones, nor does the cell
// the program made current while filling (Row and Col) show as current. A grid that gets the focus
// with its window picks none either. The user's next arrow key picks the first data cell.
TEST(FlexGrid, ARefilledGridHasNoCurrentCellUntilTheUserPicksOne)
{
    const std::pair<const char*, std::function<void(FlexGrid&)>> refills[] = {
        {"Clear", [](FlexGrid& g) { g.Clear(); }},
        {"Redraw off", [](FlexGrid& g) { g.setRedraw(false); }},
    };
    for (const auto& [name, begin] : refills) {
        SCOPED_TRACE(name);
        QWidget window;
        window.resize(400, 300);
        auto* grid = new FlexGrid(&window);
        grid->setGeometry(0, 0, 400, 300);
        fill(*grid, {"期号", "AC", "n"}, {{"2024001", "3", "x"}, {"2024002", "76", "y"}, {"2024003", "6", "z"}});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_FALSE(grid->currentIndex().isValid()) << "the grid opens with a current cell nobody picked";

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 2, 1));
        QApplication::processEvents();
        ASSERT_EQ(grid->currentIndex(), grid->model()->index(2, 1));

        begin(*grid);
        for (int r = 1; r < grid->Rows(); ++r) {
            grid->setRow(r);
            grid->setCol(2);
            grid->setText(QString::number(r * 7));
        }
        grid->setRedraw(true);
        QApplication::processEvents();
        EXPECT_EQ(grid->Row(), 3);  // the program's own current cell is kept for the program
        EXPECT_EQ(grid->Col(), 2);
        EXPECT_FALSE(grid->currentIndex().isValid()) << "current cell " << grid->currentIndex().row() << ","
                                                     << grid->currentIndex().column();
        EXPECT_TRUE(grid->hasFocus());

        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
    }
}

struct SortCase {
    const char* name;
    GridSort order;
    QStringList keys;      // the sorted column, rows 1..n
    QStringList expected;  // the same column afterwards
};

// A grid with the focus shows it, in black and white dots that read on any colours: on the current
// cell, dark or light, or with no current cell on the grid's rim, in a ring broad enough to be seen
// at a glance. Without the focus neither shows.
TEST(FlexGrid, AGridWithTheFocusShowsItOnAnyColours)
{
    // Dots of both: a pixel near black and one near white along the line from `a` to `b`.
    const auto twoTone = [](const QImage& image, QPoint a, QPoint b) {
        bool dark = false, light = false;
        const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
        for (int i = 0; i <= steps; ++i) {
            const QPoint p = a + (b - a) * i / std::max(steps, 1);
            const QColor c = image.pixelColor(p);
            dark = dark || c.red() + c.green() + c.blue() < 60;
            light = light || std::min({c.red(), c.green(), c.blue()}) > 230;
        }
        return dark && light;
    };
    QWidget window;
    window.resize(420, 240);
    auto* grid = new FlexGrid(&window);
    grid->setGeometry(10, 10, 400, 200);
    grid->setRows(4);
    grid->setCols(4);
    for (int c = 1; c < 4; ++c) grid->setCellBackColor(1, c, rgb(0, 0, 128));  // dark row
    for (int c = 1; c < 4; ++c) grid->setCellBackColor(2, c, rgb(255, 255, 255));  // light row
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 215, 100, 20);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(grid->currentIndex().isValid());

    // On the rim, a ring as broad as the focus rim: dots of both on each pixel of its width.
    const auto rimShown = [&] {
        const QImage image = grid->grab().toImage();
        bool shown = true;
        for (int d = 0; d < kFocusRimWidth; ++d)
            shown = shown && twoTone(image, {d, image.height() / 4}, {d, image.height() * 3 / 4}) &&
                    twoTone(image, {image.width() / 4, d}, {image.width() * 3 / 4, d});
        return shown;
    };
    EXPECT_TRUE(rimShown()) << "no current cell: the rim shows the focus, over the header row and column too";
    const auto cellShown = [&](int row) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        return twoTone(image, cell.topLeft() + QPoint(2, 0), cell.topRight() - QPoint(2, 0)) &&
               twoTone(image, cell.topLeft() + QPoint(0, 2), cell.bottomLeft() - QPoint(0, 2));
    };
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    EXPECT_TRUE(cellShown(1)) << "on a dark cell";
    EXPECT_FALSE(rimShown()) << "a current cell shows the focus itself";
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(cellShown(2)) << "on a light cell";

    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(cellShown(2));
    grid->Clear();  // a fill: no current cell
    EXPECT_FALSE(rimShown());
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(rimShown());
}

TEST(FlexGrid, SortOrdersTheSelectedRowsByTheSelectedColumn)
{
    const SortCase cases[] = {
        {"numbers descend as numbers", GridSort::GenericDescending, {"9", "10", "2", "10"}, {"10", "10", "9", "2"}},
        {"texts descend as texts", GridSort::GenericDescending, {"b", "abc", "c"}, {"c", "b", "abc"}},
        {"blanks around numbers still numbers", GridSort::GenericDescending, {" 3", "12 ", " 7"}, {"12 ", " 7", " 3"}},
        {"number against text compares texts", GridSort::GenericDescending, {"10", " 5 次", "9"}, {"10", "9", " 5 次"}},
        {"empty cells last", GridSort::GenericDescending, {"", "1", "0"}, {"1", "0", ""}},
        {"generic ascending", GridSort::GenericAscending, {"9", "10", "2"}, {"2", "9", "10"}},
        {"numeric ascending reads leading numbers", GridSort::NumericAscending, {" 12 次", " 3 次", "x"}, {"x", " 3 次", " 12 次"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid grid;
        std::vector<QStringList> rows;
        for (int i = 0; i < c.keys.size(); ++i) rows.push_back({QString::number(2024001 + i), c.keys[i]});
        fill(grid, {QStringLiteral("期号"), QStringLiteral("值")}, rows);
        grid.setRow(1);
        grid.setRowSel(grid.Rows() - 1);
        grid.setCol(1);
        grid.setColSel(1);
        grid.Sort(c.order);
        EXPECT_EQ(column(grid, 1).mid(1), c.expected);
        EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("值"));  // the header stays
    }
}

TEST(FlexGrid, SortMovesWholeRowsWithFormatsAndKeepsEqualRowsInOrder)
{
    FlexGrid grid;
    fill(grid, {"期号", "AC", "n"},
         {{"2024001", "5", "a"}, {"2024002", "7", "b"}, {"2024003", "5", "c"}, {"2024004", "7", "d"}});
    grid.setCellBackColor(3, 1, rgb(0, 200, 200));
    grid.setCellFontBold(3, 2, true);
    grid.setRow(1);
    grid.setRowSel(4);
    grid.setCol(1);
    grid.setColSel(1);
    grid.Sort(GridSort::GenericDescending);
    EXPECT_EQ(column(grid, 0), (QStringList{"期号", "2024002", "2024004", "2024001", "2024003"}));
    EXPECT_EQ(column(grid, 2), (QStringList{"n", "b", "d", "a", "c"}));
    EXPECT_EQ(grid.CellBackColor(4, 1), rgb(0, 200, 200));  // draw 2024003 moved from row 3 to 4
    EXPECT_TRUE(grid.CellFontBold(4, 2));
    EXPECT_EQ(grid.CellBackColor(3, 1), 0u);

    // A selection of one row changes nothing; a sort of part of the rows leaves the others.
    grid.setRow(2);
    grid.Sort(GridSort::GenericAscending);
    EXPECT_EQ(column(grid, 2), (QStringList{"n", "b", "d", "a", "c"}));
    grid.setRow(2);
    grid.setRowSel(3);
    grid.setCol(2);
    grid.Sort(GridSort::GenericDescending);
    EXPECT_EQ(column(grid, 2), (QStringList{"n", "b", "d", "a", "c"}));
    grid.Sort(GridSort::GenericAscending);
    EXPECT_EQ(column(grid, 2), (QStringList{"n", "b", "a", "d", "c"}));
}

TEST(FlexGrid, HeaderClickSelectsTheColumnAndSignalsIt)
{
    FlexGrid grid;
    grid.resize(400, 300);
    fill(grid, {"期号", "AC", "n"}, {{"2024001", "3", "x"}, {"2024002", "8", "y"}, {"2024003", "6", "z"}});
    grid.show();
    QSignalSpy header(&grid, &FlexGrid::headerClicked);
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    // The windows sort on every click; only a header click changes the order.
    QObject::connect(&grid, &FlexGrid::Click, &grid, [&grid] { grid.Sort(GridSort::GenericDescending); });

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 1));
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).toInt(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.ColSel(), 1);
    EXPECT_EQ(column(grid, 1), (QStringList{"AC", "8", "6", "3"}));

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 2));
    EXPECT_EQ(header.count(), 1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.MouseRow(), 2);
    EXPECT_EQ(grid.MouseCol(), 2);
    EXPECT_EQ(column(grid, 1), (QStringList{"AC", "8", "6", "3"}));

    // A row header selects the row; the view shows the grid's selection.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 0));
    EXPECT_EQ(header.count(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(3, 2)));
    EXPECT_FALSE(grid.selectionModel()->isSelected(grid.model()->index(2, 2)));
}

// Clicks whatever widget is on top at a point of the grid's viewport, as a user's click would.
QWidget* clickAt(FlexGrid& grid, QPoint inViewport)
{
    const QPoint inGrid = grid.viewport()->mapTo(&grid, inViewport);
    QWidget* target = grid.childAt(inGrid);
    if (target) QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&grid, inGrid));
    return target;
}

TEST(FlexGrid, HeaderCellsStayInPlaceWhileTheGridScrolls)
{
    FlexGrid grid;
    grid.resize(300, 200);
    std::vector<QStringList> rows;
    for (int r = 1; r < 200; ++r) {
        QStringList row{QString::number(2024000 + r)};
        for (int c = 1; c < 12; ++c) row << QString::number(r * c);
        rows.push_back(row);
    }
    QStringList header{"期号"};
    for (int c = 1; c < 12; ++c) header << QString::number(c);
    fill(grid, header, rows);
    grid.show();
    QSignalSpy headerClicks(&grid, &FlexGrid::headerClicked);

    grid.scrollToBottom();
    QApplication::processEvents();
    ASSERT_GT(grid.rowAt(2), 100);  // the grid's first visible row is far down
    QWidget* hit = clickAt(grid, {grid.columnViewportPosition(2) + 5, 4});
    ASSERT_NE(hit, grid.viewport());  // the header row lies over the scrolled cells
    ASSERT_EQ(headerClicks.count(), 1);
    EXPECT_EQ(headerClicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.RowSel(), 199);

    // Scrolled sideways, the draw-number column stays; a click on it selects that row.
    grid.verticalScrollBar()->setValue(40);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid.columnAt(2), 3);  // the grid's first visible column is far right
    const int y = grid.rowViewportPosition(45) + 3;
    ASSERT_GT(y, 20);
    ASSERT_LT(y, 150);
    hit = clickAt(grid, {5, y});
    ASSERT_NE(hit, grid.viewport());
    EXPECT_EQ(grid.Row(), 45);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.ColSel(), 11);
    EXPECT_EQ(grid.MouseCol(), 0);
    EXPECT_EQ(headerClicks.count(), 1);

    // A data cell away from the edges is the grid's own.
    EXPECT_EQ(clickAt(grid, {200, y}), grid.viewport());
    EXPECT_EQ(grid.Row(), 45);
    EXPECT_EQ(grid.RowSel(), 45);
    EXPECT_EQ(grid.Col(), grid.columnAt(200));
}

TEST(FlexGrid, DraggingAHeaderEdgeResizesOnlyWhenAllowed)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        FlexGrid grid;
        grid.resize(400, 200);
        fill(grid, {"期号", "a", "b"}, {{"2024001", "1", "2"}, {"2024002", "3", "4"}});
        grid.setAllowUserResizing(mode);
        grid.show();
        QSignalSpy clicks(&grid, &FlexGrid::Click);
        const int width = grid.columnWidth(1);
        const QPoint edge = grid.viewport()->mapTo(&grid, QPoint(grid.columnViewportPosition(2) - 1, 5));
        QWidget* target = grid.childAt(edge);
        ASSERT_NE(target, nullptr);
        const QPoint at = target->mapFrom(&grid, edge);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseMove(target, at + QPoint(30, 0));
        QTest::mouseRelease(target, Qt::LeftButton, {}, at + QPoint(30, 0));
        if (mode == 1) {
            EXPECT_EQ(grid.columnWidth(1), width + 30);
            EXPECT_EQ(clicks.count(), 0);  // no click, so a window does not sort
        } else {
            EXPECT_EQ(grid.columnWidth(1), width);
            EXPECT_EQ(clicks.count(), 1);
        }
    }
}

TEST(FlexGrid, AccessibilityExposesCellTexts)
{
    FlexGrid grid;
    fill(grid, {"期号", "AC值"}, {{"2024001", "7"}});
    grid.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(iface, nullptr);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 1);  // the header row heads the table (grid_headers_test.cpp)
    QAccessibleInterface* cell = table->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("7"));
    EXPECT_EQ(table->columnDescription(0), QStringLiteral("AC值"));
}

TEST(FlexGrid, DoubleClickSignalsOnceAfterSelecting)
{
    FlexGrid grid;
    grid.resize(400, 300);
    grid.setRows(4);
    grid.setCols(3);
    grid.show();
    QSignalSpy doubles(&grid, &FlexGrid::DblClick);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 2)).center());
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(grid.Col(), 2);
    // On a header cell, which a pane of its own shows above the grid.
    const QPoint header = grid.viewport()->mapTo(&grid, grid.visualRect(grid.model()->index(0, 1)).center());
    QWidget* top = grid.childAt(header);
    ASSERT_TRUE(top);
    QTest::mouseDClick(top, Qt::LeftButton, {}, top->mapFrom(&grid, header));
    EXPECT_EQ(doubles.count(), 2);
    EXPECT_EQ(grid.Col(), 1);
}

}  // namespace
}  // namespace xylp::test
