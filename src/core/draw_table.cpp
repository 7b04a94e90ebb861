/*
 * Keeps the draw cells in one flat array that is reached through a range check, so a bad index
 * reads as an empty cell and a write to one is dropped.
 */
#include "core/draw_table.h"

#include <limits>

namespace xylp {

void DrawTable::allocate(int columns)
{
    columns_ = columns < 0 ? 0 : columns;
    cells_.assign(static_cast<size_t>(kFields) * static_cast<size_t>(columns_), Cell{});
}

const DrawTable::Cell* DrawTable::cell(int field, int draw) const
{
    if (!inRange(field, draw)) return nullptr;
    // With 10 columns, field 2 of draw 3 is cell 2 * 10 + 3 = 23.
    return &cells_[static_cast<size_t>(field) * static_cast<size_t>(columns_) + static_cast<size_t>(draw)];
}

void DrawTable::set(int field, int draw, double value, const QString& text)
{
    if (!inRange(field, draw)) return;
    Cell& c = cells_[static_cast<size_t>(field) * static_cast<size_t>(columns_) + static_cast<size_t>(draw)];
    c.value = value;
    c.text = text;
    c.filled = true;
}

double DrawTable::value(int field, int draw) const
{
    const Cell* c = cell(field, draw);
    return c ? c->value : 0.0;
}

int DrawTable::number(int field, int draw) const
{
    const double v = value(field, draw);
    // Written so that NaN fails too: a field of the draw file may hold any number.
    if (!(v > double(std::numeric_limits<int>::min()) - 1.0 && v < double(std::numeric_limits<int>::max()) + 1.0))
        return 0;
    // The cast drops the fraction, which is why the bounds lie one beyond the int limits:
    // 2147483647.5 still gives 2147483647.
    return static_cast<int>(v);
}

QString DrawTable::text(int field, int draw) const
{
    const Cell* c = cell(field, draw);
    return c ? c->text : QString();
}

bool DrawTable::isEmpty(int field, int draw) const
{
    const Cell* c = cell(field, draw);
    // A cell set to 0 is not empty; only the flag tells it from one never set.
    return !c || !c->filled;
}

}  // namespace xylp
