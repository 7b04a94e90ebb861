// Every grid of every registered window, opened on a long history at its load and on each tab,
// gives each column the room its texts need: every cell, the rows scrolled out of sight among them,
// shows its text whole. And a screen reader's table review reads it with its header rows as the
// column headers: along the first row of data each cell is heard with the caption above it.
#include "core/long_history_tour.h"
#include "platform/ui/flex_grid.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHash>
#include <gtest/gtest.h>
#include <set>

namespace xylp::test {
namespace {

// The width a cell needs for its text, measured once per face and text.
class Room {
public:
    int of(const FlexGrid& g, const QString& text, bool bold)
    {
        QFont face = g.font();
        face.setBold(bold);
        const QString key = face.key() + u'|' + text;
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.insert(key, FlexGrid::textRoomPixels(text, face));
        return *it;
    }

private:
    QHash<QString, int> cache_;
};

// The columns of a grid whose widest text does not fit, one line each with that text.
void checkGrid(const QString& where, const FlexGrid& g, Room& room, std::set<QString>& out)
{
    for (int c = 0; c < g.Cols(); ++c) {
        const int width = g.columnWidth(c);
        if (width == 0) continue;  // a column the window hides
        int need = 0, row = -1;
        for (int r = 0; r < g.Rows(); ++r) {
            const QString text = g.TextMatrix(r, c);
            if (g.rowHeight(r) == 0 || text.trimmed().isEmpty()) continue;
            const int n = room.of(g, text, g.CellFontBold(r, c));
            if (n > need) {
                need = n;
                row = r;
            }
        }
        if (need > width)
            out.insert(QStringLiteral("%1 %2 column %3: \"%4\" (row %5) needs %6 px, has %7")
                           .arg(where, g.objectName()).arg(c).arg(g.TextMatrix(row, c)).arg(row).arg(need).arg(width));
    }
}

// The columns of a grid whose first data cell a table review hears under another header than the
// grid's header rows show above it (or as a row of its own), one line each.
void checkHeaders(const QString& where, FlexGrid& g, std::set<QString>& out)
{
    if (g.FixedRows() == 0 || g.Rows() <= g.FixedRows() || g.Cols() <= g.FixedCols()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&g);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    if (!table || table->rowCount() != g.Rows() - g.FixedRows()) {
        out.insert(QStringLiteral("%1 %2: the header rows are read as rows of data").arg(where, g.objectName()));
        return;
    }
    for (int c = 0; c < table->columnCount(); ++c) {
        const int col = c + g.FixedCols();
        QStringList shown, heard;
        for (int r = 0; r < g.FixedRows(); ++r)
            if (!g.TextMatrix(r, col).isEmpty()) shown << g.TextMatrix(r, col);
        QAccessibleInterface* cell = table->cellAt(0, c);
        QAccessibleTableCellInterface* at = cell ? cell->tableCellInterface() : nullptr;
        if (at)
            for (QAccessibleInterface* header : at->columnHeaderCells()) heard << header->text(QAccessible::Name);
        if (heard != shown)
            out.insert(QStringLiteral("%1 %2 column %3: heard under \"%4\", shown under \"%5\"")
                           .arg(where, g.objectName()).arg(col).arg(heard.join(u' '), shown.join(u' ')));
    }
}

class GridColumns : public LongHistoryTour {};

TEST_F(GridColumns, EveryGridShowsItsTextsWholeAndIsHeardUnderItsHeadersOnALongHistory)
{
    loadLongHistory();
    Room room;
    std::set<QString> cut, misheard;
    tour([&](const QString& name, QWidget* window, const View&) {
        for (FlexGrid* g : window->findChildren<FlexGrid*>()) {
            checkGrid(name, *g, room, cut);
            checkHeaders(name, *g, misheard);
        }
    });
    for (const std::set<QString>* faults : {&cut, &misheard}) {
        QStringList lines;
        for (const QString& line : *faults) lines << line;
        EXPECT_TRUE(faults->empty()) << lines.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace xylp::test
