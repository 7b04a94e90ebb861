/*
 * Shows one of three blue-number grids, picked by three radio buttons. The constructor builds the
 * options and grids, fills all three from the shared state and hides the last two. A click
 * afterwards only changes visibility, so a later change of the state appears only when the public
 * fill methods are called again. The index 0..2 ties together the captions, button ids, Option1
 * and grids_, and must mean the same in each.
 */
#include "charts/attributes2/ui/blue_residue_window.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/option_change.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xylp {

namespace {
// The grids' width in twips, of which each number column takes a twenty-fifth.
constexpr int kGridWidth = 11295;
}  // namespace

// Only a reference to the state is kept, so the state must outlive the window. Qt::Window makes
// this a window of its own even when it has a parent.
Form20::Form20(SharedState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("蓝球分析"));
    resize(twipsToPixels(11880), twipsToPixels(8085));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedHeight(twipsToPixels(615));
    auto* options = new QHBoxLayout(frame);
    const QStringList captions = {QStringLiteral("蓝球201"), QStringLiteral("蓝球除3分布"), QStringLiteral("蓝球除5分布")};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(captions[i], frame);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        QFont f(QStringLiteral("宋体"));
        f.setPointSizeF(10.5);
        f.setBold(true);
        o->setFont(f);
        QPalette p = o->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        p.setColor(QPalette::ButtonText, QColor(0, 0, 255));
        o->setPalette(p);
        // The button's id is its index, and this id is what Option1_Click receives.
        group->addButton(o, i);
        options->addWidget(o);
        Option1[size_t(i)] = o;
    }
    options->addStretch();
    onOptionChange(group, this, [this](int id) { Option1_Click(id); });

    auto* stack = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* g = new FlexGrid(this);
        g->setObjectName(QStringLiteral("MSFlexGrid%1").arg(i + 1));
        g->setAccessibleName(captions[i] + QStringLiteral("表"));  // the table its option shows
        // All three grids lie in the same layout cell, so no more than one may be visible at a
        // time.
        stack->addWidget(g, 0, 0);
        grids_[size_t(i)] = g;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twipsToPixels(120), twipsToPixels(120), twipsToPixels(120), twipsToPixels(120));
    layout->addWidget(frame);
    // The stretch gives the spare height to the grids; the option frame has a fixed height.
    layout->addLayout(stack, 1);

    // Filling comes after the loop above, because fill works on the pointers stored in grids_.
    blue201();
    blue_c3();
    blue_c5();
    grids_[1]->hide();
    grids_[2]->hide();
}

void Form20::blue201() { fill(grids_[0], BlueGrid::Road201); }

void Form20::blue_c3() { fill(grids_[1], BlueGrid::Mod3); }

void Form20::blue_c5() { fill(grids_[2], BlueGrid::Mod5); }

// Joins two parallel structures: the model holds each row's values and hit flags, blueColumns the
// number and colours of each column, and the same c must address both.
void Form20::fill(FlexGrid* g, BlueGrid kind)
{
    const BlueGridModel m = blueGrid(state_, kind);
    const auto& columns = blueColumns(kind);
    // Redrawing stays off until the last line, so the many single-cell changes do not each repaint
    // the grid; an early return added in between would have to switch it on again.
    g->setRedraw(false);
    g->Clear();
    g->setRows(m.rowCount + 1);
    // Three leading columns plus sixteen for numbers, so blueColumns may supply at most sixteen
    // entries.
    g->setCols(19);
    g->setFixedRows(1);
    g->setFixedCols(1);
    const auto cell = [g](int r, int c, const QString& text) {
        g->setTextMatrix(r, c, text);
        g->setCellAlignment(r, c, CellAlign::CenterTop);
    };
    cell(0, 0, QStringLiteral("期数"));
    cell(0, 1, QStringLiteral("蓝球"));
    cell(0, 2, QStringLiteral("星期天"));
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = int(c) + 3;
        // 11295 / 25 is 451.8, which rounds to 452 twips.
        g->setColWidth(col, int(roundHalfEven(kGridWidth / 25.0)));
        cell(0, col, twoDigit(columns[c].number));
    }
    for (size_t r = 0; r < m.rows.size(); ++r) {
        const BlueResidueGridRow& row = m.rows[r];
        // Grid row 0 holds the headings, so model row r goes to grid row r + 1.
        const int gr = int(r) + 1;
        cell(gr, 0, row.drawNumber);
        cell(gr, 1, row.blue);
        for (size_t c = 0; c < columns.size(); ++c) {
            const int col = int(c) + 3;
            cell(gr, col, QString::number(row.value[c]));
            g->setCellBackColor(gr, col, row.hit[c] ? columns[c].hitBack : columns[c].missBack);
            // Misses are written in light grey, whatever their background, so that the hits stand
            // out.
            g->setCellForeColor(gr, col, row.hit[c] ? columns[c].hitFore : rgb(200, 200, 200));
        }
    }
    g->setRedraw(true);
}

void Form20::Option1_Click(int index)
{
    for (int i = 0; i < 3; ++i) grids_[size_t(i)]->setVisible(i == index);
}

}  // namespace xylp
