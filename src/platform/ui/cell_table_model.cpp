#include "platform/ui/cell_table_model.h"

namespace xylp {

quintptr cellIndexId(int row, int col)
{
    // A 64-bit mix of the position (the finaliser of splitmix64): every bit of it reaches every bit
    // of the id.
    quint64 x = (quint64(quint32(row)) << 32) | quint32(col);
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return quintptr(x);
}

QModelIndex CellTableModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent)) return {};
    return createIndex(row, column, cellIndexId(row, column));
}

}  // namespace xylp
