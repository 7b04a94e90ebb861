// The frames of the tabs "201" and "冷温热".
#include "reduction/heat_test.h"
#include "reduction/ui/condition_frames.h"
#include "reduction/ui/condition_widgets.h"
#include "reduction/ui/reduction_window.h"

#include "platform/ui/control_names.h"
#include "platform/ui/flex_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace xylp {

namespace {
constexpr int kRoadTab = 7, kHeatTab = 9;
constexpr int kSumTextWidth = 60;
constexpr int kPatternsPerRow = 4;

// Gives the pattern boxes columns of their own, so their widths do not dictate those of the outer
// grid. The outer grid takes ownership of the nested one.
QGridLayout* nestedGrid(QGridLayout* grid, int row, int column, int span)
{
    auto* nested = new QGridLayout;
    grid->addLayout(nested, row, column, 1, span);
    return nested;
}
}  // namespace

// Builds the controls from the design tables that read uses later, so both sides address a control
// by the same name.
RoadFrame::RoadFrame(Form33& window) : ConditionFrame(window, kRoadTab)
{
    // Counts in columns 0-2, sums in 4-5; the patterns below; the trend button Com_012 stays
    // where the window put it.
    addSwitch(grid_, 0, 0, design::roadSwitch());
    // Rows 1 to 3 take one road each: k = 0 puts its count range in row 1 from column 0 and its
    // sum field in column 4 of the same row.
    for (int k = 0; k < 3; ++k) {
        const RangeDesign& counts = design::roadCounts()[size_t(k)];
        QCheckBox* row = addRange(grid_, 1 + k, 0, counts);
        // The row's caption, a road's digit and a dot ("2·"), tells nothing alone: it sets how many
        // reds of that road a ticket holds.
        const QString sets = counts.caption.left(1) + QStringLiteral("路个数");
        row->setAccessibleName(sets);
        // The bound fields are looked up by object name, so addRange must have created them first.
        nameBounds(window_.findChild<QWidget*>(counts.lower), window_.findChild<QWidget*>(counts.upper), sets);
        addText(grid_, 1 + k, 4, design::roadSums()[size_t(k)], kSumTextWidth);
    }
    // An empty column that keeps the counts and the sums apart.
    grid_->setColumnMinimumWidth(3, 12);
    grid_->addWidget(new QLabel(QStringLiteral("曾经出现过的个数组合")), 4, 0, 1, 6);
    addPatterns(nestedGrid(grid_, 5, 0, 6), 0, 0, design::roadPatterns(), kPatternsPerRow);
    // Column 6 absorbs the spare width, which holds the controls to the left.
    grid_->setColumnStretch(6, 1);
}

// Fills the road part of the condition set from the window's controls, found by the names in the
// design tables.
void RoadFrame::read(ConditionSet& c) const
{
    c.roads.enabled = readSwitch(&window_, design::roadSwitch());
    readAll(&window_, design::roadCounts(), c.roads.counts, readRange);
    readAll(&window_, design::roadSums(), c.roads.sums, readText);
    c.roads.patterns = readPatterns(&window_, design::roadPatterns());
}

HeatFrame::HeatFrame(Form33& window) : ConditionFrame(window, kHeatTab)
{
    // The table in column 0 over every row, the conditions right of it.
    auto* table = new FlexGrid;
    // xb finds the table by this name and uses the pointer unchecked, so the name must be set and
    // the table placed in the grid before xb first runs.
    table->setObjectName(QStringLiteral("MSFlexGrid2"));
    table->setAccessibleName(QStringLiteral("号码冷温热分布"));  // each number's class, on the page 冷温热
    table->setFixedWidth(185);
    grid_->addWidget(table, 0, 0, 7, 1);
    auto* box = addSwitch(grid_, 0, 1, design::heatSwitch());
    for (int k = 0; k < 3; ++k) addRange(grid_, 1 + k, 1, design::heatCounts()[size_t(k)]);
    addPatterns(nestedGrid(grid_, 4, 1, 4), 0, 0, design::heatPatterns(), kPatternsPerRow);
    grid_->setRowStretch(6, 1);
    grid_->setColumnStretch(4, 1);
    // Fills the table from the classes the window already holds; numbers without a class stay
    // blank.
    xb();
    // toggled fires on ticking and on unticking, also when code changes the box, so the classes
    // are computed afresh either way. They are stored in the window, where xb and read pick them
    // up; index 0 is not a number and is left alone.
    connect(box, &QCheckBox::toggled, this, [this] {
        const std::array<int, 34> classes = heatClasses(window_.state());
        for (size_t n = 1; n < classes.size(); ++n) window_.heat_class[n] = classes[n];
        xb();
    });
}

// Rebuilds the whole table from the window's heat_class: a header, then numbers 1 to 33, with a
// mark in the column of each classified number's class.
void HeatFrame::xb()
{
    auto* table = window_.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid2"));
    table->setRedraw(false);
    table->Clear();
    table->setCols(4);
    table->setRows(34);
    // These words serve twice, as column headings and as the mark written into a number's cell.
    const char* const header[4] = {"号码", "冷", "温", "热"};
    for (int col = 0; col < 4; ++col) {
        table->setTextMatrix(0, col, QString::fromUtf8(header[col]));
        table->setCellAlignment(0, col, CellAlign::CenterCenter);
        table->setColWidth(col, col == 0 ? 500 : 600);
    }
    const Colour colours[3] = {rgb(0, 0, 255), rgb(100, 100, 0), rgb(255, 0, 0)};
    for (int n = 1; n <= 33; ++n) {
        table->setTextMatrix(n, 0, QString::number(n));
        table->setCellAlignment(n, 0, CellAlign::CenterCenter);
        const OptNum& cls = window_.heat_class[size_t(n)];
        if (cls.isEmpty()) continue;  // not classified yet
        // Class 0, 1 or 2 selects column 1, 2 or 3: class 2 gives column 3, the text "热" and
        // colours[2], red. Clamping keeps an outlying class inside the table, so 5 is shown as 2.
        const int col = 1 + std::clamp(int(cls.value()), 0, 2);
        table->setTextMatrix(n, col, QString::fromUtf8(header[col]));
        table->setCellFontBold(n, col, true);
        table->setCellForeColor(n, col, colours[col - 1]);
    }
    table->setRedraw(true);
}

void HeatFrame::read(ConditionSet& c) const
{
    c.heat.enabled = readSwitch(&window_, design::heatSwitch());
    readAll(&window_, design::heatCounts(), c.heat.counts, readRange);
    c.heat.patterns = readPatterns(&window_, design::heatPatterns());
    // The classes come from the window rather than from the table, and are copied whether or not
    // the switch is on.
    for (size_t n = 1; n < c.heat.classes.size(); ++n) c.heat.classes[n] = int(window_.heat_class[n].value());
}

}  // namespace xylp
