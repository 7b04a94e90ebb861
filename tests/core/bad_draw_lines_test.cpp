// A draw file edited by hand can hold anything where a ball belongs: a negative red or blue, 0, 34,
// 99, a blue of 17, a red twice, a line with five reds, "+07" or "007", two lines run together. The
// loader keeps such lines; every window opens on a history whose newest lines hold them, each choice
// a window offers works on it (no crash, and in the sanitized build no report), and the figures the
// windows show for the good draws are those they show without the bad lines.
#include "core/main_window_fixture.h"
#include "platform/text_file.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/input_box.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace xylp::test {
namespace {

// Each bad line: what it holds, and its fields after the draw number.
struct BadLine {
    const char* what;
    const char* balls;
};
const BadLine kBadLines[] = {
    {"a negative red", "-5 01 02 03 04 05 06"},
    {"a negative blue", "01 02 03 04 05 06 -3"},
    {"a red of 0", "00 07 12 19 25 31 08"},
    {"a blue of 0", "03 09 14 22 27 30 00"},
    {"a red of 34", "05 11 17 23 29 34 10"},
    {"a red of 99", "99 02 13 24 28 33 04"},
    {"a blue of 99", "04 08 15 16 23 30 99"},
    {"a blue of 17", "02 06 10 18 21 32 17"},
    {"a red twice", "07 07 12 20 26 33 05"},
    {"five reds", "03 12 17 25 31 09"},
    {"a sign and a leading zero", "+07 11 19 24 28 32 007"},
    {"two lines run together", "07 10 12 14 19 252026153 03 07 10 17 28 29 06"},
};
constexpr int kBadCount = int(std::size(kBadLines));

// The good draws: the newest of the shipped history, fewer than the 499 draws the program keeps,
// so that the file with the bad lines after them loads these same draws at the same places.
constexpr int kGoodCount = 120;

class BadDrawLines : public MainWindowTest {
protected:
    BadDrawLines()
    {
        QStringList shipped;
        EXPECT_TRUE(TextFile::readLines(folder.file(QStringLiteral("data/data_ssq.txt")), &shipped));
        good = shipped.mid(shipped.size() - kGoodCount);
        const long long next = good.last().section(u' ', 0, 0).toLongLong() + 1;
        for (int i = 0; i < kBadCount; ++i) bad << QString::number(next + i) + u' ' + QString::fromUtf8(kBadLines[i].balls);
    }

    // Starts the program on the good draws, followed by the bad lines when withBad is set.
    void start(bool withBad)
    {
        showOn(withBad ? good + bad : good);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(state.draw_count, kGoodCount + (withBad ? kBadCount : 0));
    }

    QStringList good, bad;
    FileDialogs::Script files;  // every file dialog cancelled
    InputBox::Script inputs;    // every input box cancelled
};

TEST_F(BadDrawLines, EveryWindowTakesEveryChoiceOnThem)
{
    start(true);
    std::map<QString, int> steps;
    forEveryWindow([&](const QString& name, QWidget* w) {
        walkOptions(w, [&](const QString&) { ++steps[name]; });
        EXPECT_TRUE(w->isVisible()) << name.toStdString();
    });
    EXPECT_GE(steps.size(), size_t(30));
    for (const char* name : {"Form17", "Form11", "form4", "蓝球走势", "Form47", "Form27"})
        EXPECT_GT(steps[QString::fromUtf8(name)], 0) << name;
}

// The rows of every grid of a window that show a good draw: grid name and draw number to the row's
// cells.
using DrawRows = std::map<QString, QStringList>;

DrawRows goodDrawRows(QWidget* window, const QSet<QString>& goodNumbers)
{
    DrawRows rows;
    for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
        for (int r = 0; r < g->Rows(); ++r) {
            const QString no = g->TextMatrix(r, 0).trimmed();
            if (!goodNumbers.contains(no)) continue;
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
            rows[g->objectName() + u' ' + no] = cells;
        }
    }
    return rows;
}

TEST_F(BadDrawLines, TheGoodDrawsKeepTheirFigures)
{
    // Windows whose grids give each draw a row of figures made from it and the draws before it:
    // remainders, tails, omissions, the blue number's distribution and remainders, zones, primes.
    const QStringList names = {QStringLiteral("Form17"), QStringLiteral("Form24"), QStringLiteral("form4"),
                               QStringLiteral("Form11"), QStringLiteral("Form20"), QStringLiteral("Form9"),
                               QStringLiteral("Form10")};
    QSet<QString> goodNumbers;
    for (const QString& line : good) goodNumbers.insert(line.section(u' ', 0, 0));
    const auto figures = [&] {
        std::map<QString, DrawRows> out;
        for (const QString& name : names) {
            QWidget* w = form->windows().show(name);
            EXPECT_TRUE(w) << name.toStdString();
            if (!w) continue;
            QTest::qWait(20);
            out[name] = goodDrawRows(w, goodNumbers);
            w->close();
            QTest::qWait(10);
        }
        return out;
    };
    start(false);
    const std::map<QString, DrawRows> before = figures();
    start(true);
    const std::map<QString, DrawRows> after = figures();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const DrawRows& b = before.at(name);
        const DrawRows& a = after.at(name);
        // Every good draw has a row in at least one grid.
        EXPECT_GE(b.size(), size_t(kGoodCount));
        for (const auto& [key, cells] : b) {
            const auto it = a.find(key);
            if (it == a.end()) {
                ADD_FAILURE() << key.toStdString() << " is gone";
                continue;
            }
            EXPECT_EQ(it->second.join(u'|').toStdString(), cells.join(u'|').toStdString()) << key.toStdString();
        }
    }
}

}  // namespace
}  // namespace xylp::test
