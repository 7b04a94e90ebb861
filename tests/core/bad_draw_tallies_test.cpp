// A draw whose reds cannot be read (out of range, or letters) has no sum, AC value, span or any
// other figure made from its reds: every window that shows such figures shows it empty cells and
// counts it nowhere. With the three bad draws the newest of a short history, every grid of those
// windows shows the good draws' rows, statistics rows and side tables as it shows them for the good
// draws alone, and the bad draws' rows hold nothing but their draw number and the file's balls.
#include "core/main_window_fixture.h"
#include "platform/text_file.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/input_box.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace xylp::test {
namespace {

// The bad draws: every red below its range, one red above it, letters.
const char* const kUnreadableBalls[] = {"-1 -2 -3 -4 -5 -6 -7", "34 05 12 20 28 33 07", "a b c d e f g"};
constexpr int kUnreadableCount = int(std::size(kUnreadableBalls));
constexpr int kReadableCount = 7;

// The windows that show a figure made from each draw's reds (a sum, a class count, a span, a
// remainder, a last digit ...) and tally it.
const char* const kFigureWindows[] = {"Form6",  "Form18", "Form10", "Form26", "Form9",  "Form23", "Form28", "Form17",
                                      "Form21", "Form2",  "Form16", "Form3",  "Form15", "Form13", "Form30", "Form24"};
// Grids of those windows that tally per number over the newest draws, not per draw.
const QSet<QString> kPerNumberGrids = {QStringLiteral("Form23 MSFlexGrid3")};  // each number's class for the next draw

// A grid's rows, each its cells.
using TallyGridRows = std::vector<QStringList>;
// Per window, per grid (its object name and its place among the window's grids).
using TallyWindowGrids = std::map<QString, std::map<QString, TallyGridRows>>;

class BadDrawTallies : public MainWindowTest {
protected:
    BadDrawTallies()
    {
        QStringList shipped;
        EXPECT_TRUE(TextFile::readLines(folder.file(QStringLiteral("data/data_ssq.txt")), &shipped));
        good = shipped.mid(shipped.size() - kReadableCount);
        long long next = good.last().section(u' ', 0, 0).toLongLong() + 1;
        for (const QString& line : good) goodNumbers.insert(line.section(u' ', 0, 0));
        for (const char* balls : kUnreadableBalls) {
            // What a window may echo of the line: each field's text and the value read from it.
            QSet<QString>& echoes = badEchoes[QString::number(next)];
            for (const QString& field : QString::fromUtf8(balls).split(u' ')) echoes << field << plainText(readLenient(field));
            badNumbers.insert(QString::number(next));
            bad << QString::number(next++) + u' ' + QString::fromUtf8(balls);
        }
    }

    // Every grid of every window the program opens on the good draws, followed by the bad ones
    // when withBad is set.
    TallyWindowGrids gridsOfEveryWindow(bool withBad)
    {
        showOn(withBad ? good + bad : good);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(state.draw_count, kReadableCount + (withBad ? kUnreadableCount : 0));
        TallyWindowGrids out;
        const QSet<QString> figureWindows(std::begin(kFigureWindows), std::end(kFigureWindows));
        forEveryWindow([&](const QString& name, QWidget* w) {
            if (!figureWindows.contains(name)) return;
            out[name];
            int place = 0;
            for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
                if (kPerNumberGrids.contains(name + u' ' + g->objectName())) continue;
                TallyGridRows& rows = out[name][g->objectName() + u'#' + QString::number(place++)];
                for (int r = 0; r < g->Rows(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
                    rows.push_back(cells);
                }
            }
        });
        return out;
    }

    QStringList good, bad;
    QSet<QString> goodNumbers, badNumbers;
    std::map<QString, QSet<QString>> badEchoes;  // per bad draw number
    FileDialogs::Script files;  // every file dialog cancelled
    InputBox::Script inputs;    // every input box cancelled
};

// A cell of a bad draw's row may echo the file's balls (a list of at least six of them, or one field
// of the line); any other text is a figure made from balls that cannot be read.
bool echoesTheFilesBalls(const QString& cell, const QSet<QString>& fields)
{
    static const QRegularExpression separators(QStringLiteral("[ ,+]+"));
    return cell.split(separators, Qt::SkipEmptyParts).size() >= 6 || fields.contains(cell.trimmed());
}

TEST_F(BadDrawTallies, EveryCountIsThatOfTheGoodDrawsAlone)
{
    const TallyWindowGrids alone = gridsOfEveryWindow(false);
    const TallyWindowGrids withBad = gridsOfEveryWindow(true);
    ASSERT_EQ(alone.size(), std::size(kFigureWindows));
    ASSERT_EQ(withBad.size(), std::size(kFigureWindows));
    int badRows = 0;
    for (const auto& [window, grids] : withBad) {
        for (const auto& [grid, rows] : grids) {
            SCOPED_TRACE((window + u' ' + grid).toStdString());
            const auto before = alone.find(window);
            ASSERT_NE(before, alone.end());
            const auto gridBefore = before->second.find(grid);
            ASSERT_NE(gridBefore, before->second.end());
            // Rows of good draws by draw number, the other rows (headers, statistics, side
            // tables) in their order.
            std::map<QString, QStringList> goodRows, goodRowsBefore;
            TallyGridRows otherRows, otherRowsBefore;
            for (const QStringList& cells : rows) {
                const QString no = cells.value(0).trimmed();
                if (badNumbers.contains(no)) {
                    ++badRows;
                    for (int c = 1; c < cells.size(); ++c) {
                        EXPECT_TRUE(cells[c].trimmed().isEmpty() || echoesTheFilesBalls(cells[c], badEchoes[no]))
                            << "draw " << no.toStdString() << " column " << c << ": \"" << cells[c].toStdString()
                            << "\"";
                    }
                } else if (goodNumbers.contains(no)) {
                    goodRows[no] = cells;
                } else {
                    otherRows.push_back(cells);
                }
            }
            for (const QStringList& cells : gridBefore->second) {
                const QString no = cells.value(0).trimmed();
                if (goodNumbers.contains(no)) goodRowsBefore[no] = cells;
                else otherRowsBefore.push_back(cells);
            }
            EXPECT_EQ(goodRows.size(), goodRowsBefore.size());
            for (const auto& [no, cells] : goodRowsBefore) {
                EXPECT_EQ(goodRows[no].join(u'|').toStdString(), cells.join(u'|').toStdString()) << "draw " << no.toStdString();
            }
            // Blank rows (those a grid keeps for draws outside what it lists) do not count.
            const auto blank = [](const QStringList& cells) {
                return std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
            };
            std::erase_if(otherRows, blank);
            std::erase_if(otherRowsBefore, blank);
            EXPECT_EQ(otherRows.size(), otherRowsBefore.size());
            for (size_t i = 0; i < std::min(otherRows.size(), otherRowsBefore.size()); ++i)
                EXPECT_EQ(otherRows[i].join(u'|').toStdString(), otherRowsBefore[i].join(u'|').toStdString()) << "row " << i;
        }
    }
    EXPECT_GT(badRows, 0);
}

}  // namespace
}  // namespace xylp::test
