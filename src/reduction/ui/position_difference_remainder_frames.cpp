// The frames of the tabs "按位", "位差" and "余数".
#include "reduction/ui/condition_frames.h"
#include "reduction/ui/condition_widgets.h"
#include "reduction/ui/reduction_window.h"

#include <QGridLayout>

namespace xylp {

namespace {
constexpr int kDifferenceTab = 5, kRemainderTab = 6, kPositionTab = 8;
constexpr int kListWidth = 110;
}  // namespace

// Ranges in columns 0-2 with the prime/composite positions below them, odd/even in columns 3-4.
PositionFrame::PositionFrame(Form33& window) : ConditionFrame(window, kPositionTab)
{
    addSwitch(grid_, 0, 0, design::positionRangeSwitch());
    addSwitch(grid_, 0, 3, design::oddEvenSwitch(), 2);
    for (int p = 0; p < 6; ++p) {
        addRange(grid_, 1 + p, 0, design::positionRanges()[size_t(p)]);
        addPair(grid_, 1 + p, 3, design::oddEvenPairs()[size_t(p)]);
    }
    addSwitch(grid_, 7, 0, design::primeSwitch());
    for (int p = 0; p < 6; ++p) {
        addPair(grid_, 8 + p, 0, design::primePairs()[size_t(p)], 2);
    }
    grid_->setRowStretch(14, 1);
    grid_->setColumnStretch(5, 1);
}

void PositionFrame::read(ConditionSet& c) const
{
    c.positions.rangeEnabled = readSwitch(&window_, design::positionRangeSwitch());
    readAll(&window_, design::positionRanges(), c.positions.ranges, readRange);
    c.positions.oddEvenEnabled = readSwitch(&window_, design::oddEvenSwitch());
    readAll(&window_, design::oddEvenPairs(), c.positions.oddEven, readPair);
    c.positions.primeEnabled = readSwitch(&window_, design::primeSwitch());
    readAll(&window_, design::primePairs(), c.positions.prime, readPair);
}

NeighbourDifferenceFrame::NeighbourDifferenceFrame(Form33& window) : ConditionFrame(window, kDifferenceTab)
{
    addSwitch(grid_, 0, 0, design::neighbourSwitch());
    int row = 1;
    for (const TextDesign& d : design::neighbourPairs()) {
        addText(grid_, row++, 0, d, kListWidth, 2);
    }
    addRange(grid_, row, 0, design::neighbourSum());
    grid_->setRowStretch(row + 1, 1);
    grid_->setColumnStretch(3, 1);
}

void NeighbourDifferenceFrame::read(ConditionSet& c) const
{
    c.neighbours.enabled = readSwitch(&window_, design::neighbourSwitch());
    readAll(&window_, design::neighbourPairs(), c.neighbours.pairs, readText);
    c.neighbours.sum = readRange(&window_, design::neighbourSum());
}

// Divisors 3-6 side by side, 7-9 below them; each divisor a column of its remainders. Four
// divisors across fit the window on a 1280-pixel screen only with bound boxes as narrow as their
// one digit allows, close to their check box, a narrow gap between the divisors and narrow sides.
RemainderFrame::RemainderFrame(Form33& window) : ConditionFrame(window, kRemainderTab)
{
    constexpr int kBoundBox = 28, kSpacing = 3, kGap = 4, kSide = 4;
    grid_->setHorizontalSpacing(kSpacing);
    const QMargins margins = grid_->contentsMargins();
    grid_->setContentsMargins(kSide, margins.top(), kSide, margins.bottom());
    addSwitch(grid_, 0, 0, design::remainderSwitch());
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m) {
        const bool upper = m <= 6;
        const int top = upper ? 1 : 7, column = 4 * (upper ? m - 3 : m - 7);
        for (int r = 0; r < m; ++r) addRange(grid_, top + r, column, design::remainder(m, r), kBoundBox);
        grid_->setColumnMinimumWidth(column + 3, kGap);  // the gap before the next divisor
    }
    grid_->setRowStretch(16, 1);
    grid_->setColumnStretch(16, 1);
}

void RemainderFrame::read(ConditionSet& c) const
{
    c.remainders.enabled = readSwitch(&window_, design::remainderSwitch());
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
        for (int r = 0; r < m; ++r)
            c.remainders.boxes[size_t(m - kFirstDivisor)][size_t(r)] = readRange(&window_, design::remainder(m, r));
}

}  // namespace xylp
