// VirtualGrid: a grid whose data rows come from a source on demand, for lists far longer than a
// grid can hold cells for (a million rows and more). Row 0 is the header (the column captions);
// data rows 1..Rows()-1 ask the source for their texts and backgrounds only when drawn or read.
// Texts reach the accessibility interface through the view's model, cell by cell, as FlexGrid's do.
#pragma once

#include "platform/conventions.h"

#include <QStringList>
#include <QTableView>
#include <functional>

namespace xylp {

class VirtualGridModel;

class VirtualGrid : public QTableView {
    Q_OBJECT

public:
    // The rows of the source: index from 0 (grid row index + 1). A background of 0 is the grid's own.
    struct Source {
        long long rows = 0;
        std::function<QString(long long index, int col)> text;
        std::function<Colour(long long index, int col)> background;
    };

    explicit VirtualGrid(QWidget* parent = nullptr);

    void setHeaders(const QStringList& captions);
    // Replaces the rows (an empty source leaves only the header row).
    void setSource(Source source);
    // The source's texts or colours changed: repaint what is shown.
    void refresh();

    int Rows() const;  // the header row included
    int Cols() const;
    QString TextMatrix(int row, int col) const;  // "" outside the grid
    Colour CellBackColor(int row, int col) const;
    void setColWidth(int col, int twips);
    int ColWidth(int col) const;

private:
    VirtualGridModel* model_ = nullptr;
};

}  // namespace xylp
