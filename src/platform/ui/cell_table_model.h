// The base of the grids' models: a flat table whose cells' indexes each carry an id mixed from the
// cell's row and column. Qt keeps a model's persistent indexes (a screen reader's cell holds one
// for every cell it has read) in a hash keyed by row * 16 + column + id: with the id 0 every index
// of a table wider than 16 columns shares its key with others, the hash's entries crowd together,
// and adding or dropping one walks along the crowd. Closing a window whose grids a screen reader
// had read through took minutes; with the ids the keys spread and it takes as long as unread.
#pragma once

#include <QAbstractTableModel>

namespace xylp {

// The id of the cell (row, col): the same cell always gets the same id, neighbouring cells ids far
// apart.
quintptr cellIndexId(int row, int col);

class CellTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
};

}  // namespace xylp
