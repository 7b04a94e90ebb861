/*
 * Shows a table whose cells are fetched by callback instead of stored. The model holds the
 * captions and the source: the view asks it through data(), the grid's own readers go straight to
 * text() and background(), and both ways meet the same bounds checks. Columns are counted from the
 * captions, so a source shows no cells until captions are set. The callbacks stay in use until the
 * source is replaced or the grid goes, so what they refer to must live as long.
 */
#include "platform/ui/virtual_grid.h"

#include "platform/ui/cell_table_model.h"

#include <QColor>
#include <QHeaderView>

namespace xylp {

class VirtualGridModel : public CellTableModel {
public:
    using CellTableModel::CellTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Qt counts rows in int, so a longer source is cut to its first 2147483647 rows. A valid
        // parent gets 0 because the table is flat: no cell has children.
        return parent.isValid() ? 0 : int(std::min<long long>(source.rows, INT32_MAX));
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(headers.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return text(index.row(), index.column());
        if (role == Qt::BackgroundRole) {
            const Colour c = background(index.row(), index.column());
            // A 0 falls through to the empty answer below, which leaves the cell the view's own
            // background.
            if (c != 0) return QColor::fromRgb(c);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
            return section >= 0 && section < headers.size() ? headers[section] : QString();
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
        return {};
    }

    QString text(long long row, int col) const
    {
        // Compared as long long with the source's full count, so the callback is never given an
        // index outside it; an unset callback reads as empty text.
        if (row < 0 || row >= source.rows || col < 0 || col >= headers.size() || !source.text) return {};
        return source.text(row, col);
    }
    Colour background(long long row, int col) const
    {
        if (row < 0 || row >= source.rows || col < 0 || col >= headers.size() || !source.background) return 0;
        return source.background(row, col);
    }

    // The change has to run between the two calls: the view then drops its selection and old
    // indexes and reads the new counts.
    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    QStringList headers;
    VirtualGrid::Source source;
};

VirtualGrid::VirtualGrid(QWidget* parent) : QTableView(parent), model_(new VirtualGridModel(this))
{
    setModel(model_);
    // Every row has the one height, so the view never measures a million rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control, as FlexGrid's does
}

void VirtualGrid::setHeaders(const QStringList& captions)
{
    model_->reset([&] { model_->headers = captions; });
}

void VirtualGrid::setSource(Source source)
{
    model_->reset([&] { model_->source = std::move(source); });
}

// There is no reset here, so the selection and scroll position stay. The row count must be the
// same as before; a new count goes through setSource.
void VirtualGrid::refresh()
{
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
    viewport()->update();
}

int VirtualGrid::Rows() const { return model_->rowCount() + 1; }

int VirtualGrid::Cols() const { return model_->columnCount(); }

QString VirtualGrid::TextMatrix(int row, int col) const
{
    // Grid row 1 is source index 0. A row of -1 becomes -2 and reads as empty text.
    if (row == 0) return col >= 0 && col < model_->headers.size() ? model_->headers[col] : QString();
    return model_->text(row - 1, col);
}

Colour VirtualGrid::CellBackColor(int row, int col) const { return row >= 1 ? model_->background(row - 1, col) : 0; }

void VirtualGrid::setColWidth(int col, int twips) { setColumnWidth(col, twipsToPixels(twips)); }

int VirtualGrid::ColWidth(int col) const { return pixelsToTwips(columnWidth(col)); }

}  // namespace xylp
