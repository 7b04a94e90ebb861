// Building the reduction window's condition frames from their designs, and reading them back by
// object name: a range row is its check box and two bound boxes, a text row a check box and one
// box, a position row a check box and an option pair in a frame of its own, a pattern block
// sixteen boxes and the pair "与"/"或".
#pragma once

#include "reduction/filter_conditions.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace xylp {

// Each adds its controls to the grid at (row, column) and returns the check box.
QCheckBox* addSwitch(QGridLayout* grid, int row, int column, const SwitchDesign& d, int span = 3);
// A range row takes 3 columns; its bound boxes are boundWidth pixels wide.
inline constexpr int kBoundWidth = 36;
QCheckBox* addRange(QGridLayout* grid, int row, int column, const RangeDesign& d, int boundWidth = kBoundWidth);
// The text box or the option pair takes `span` columns right of the check box.
QCheckBox* addText(QGridLayout* grid, int row, int column, const TextDesign& d, int boxWidth, int span = 1);
QCheckBox* addPair(QGridLayout* grid, int row, int column, const PairDesign& d, int span = 1);
// Sixteen boxes in rows of `perRow` from (row, column), the option pair in its frame below them.
void addPatterns(QGridLayout* grid, int row, int column, const PatternDesign& d, int perRow);

// Selects an option button or clears it; clearing leaves its partner as it is, so a pair can
// stand with neither button selected.
void setOption(QRadioButton* option, bool selected);

// The controls of a design as they stand in the window (root: the window).
bool readSwitch(const QWidget* root, const SwitchDesign& d);
RangeCondition readRange(const QWidget* root, const RangeDesign& d);
TextCondition readText(const QWidget* root, const TextDesign& d);
PositionChoice readPair(const QWidget* root, const PairDesign& d);
PatternConditions readPatterns(const QWidget* root, const PatternDesign& d);

template <class Design, size_t N, class Value>
void readAll(const QWidget* root, const std::array<Design, N>& designs, std::array<Value, N>& out,
             Value (*read)(const QWidget*, const Design&))
{
    for (size_t i = 0; i < N; ++i) out[i] = read(root, designs[i]);
}

}  // namespace xylp
