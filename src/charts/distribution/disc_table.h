// Disc tables: one row per listed draw, its draw number and value, and groups of class columns; in
// each group the column that holds the row's class shows a coloured disc, every other column how
// many rows have passed since it last held the class, and black lines join a group's discs from
// row to row. The tail and digit-sum tables of the number distribution window and the blue
// tail-digit table are such tables; each gives its layout (columns, rules, titles, text styles)
// and its rows, and the table is drawn from the plan `discTablePlan` makes.
#pragma once

#include "charts/distribution/picture_plan.h"

#include <vector>

namespace xylp {

struct DiscTextStyle {
    Colour colour = kBlack;
    double points = 10;
    bool bold = false;
};

struct DiscColumn {
    QString title;      // column title; also the text in the disc
    double x = 0;       // centre of the column's cells
    Colour colour = kRed;
    bool character = false;  // the disc text is a character (else a number)
};

struct DiscGroup {
    QString title;
    double titleX = 0;
    std::vector<DiscColumn> columns;
};

struct DiscRule {
    double x1, y1, x2, y2;
    Colour colour = kRuleGrey;
};

struct DiscTableLayout {
    double right = 25, bottom = 24;  // the picture's coordinates (0, 0) .. (right, bottom), y down
    std::vector<DiscRule> rules;
    std::vector<DiscRule> boxes;  // filled boxes drawn over the rules (narrow double rules)
    std::vector<DiscGroup> groups;
    std::vector<std::pair<QString, double>> leadTitles;  // titles over the draw and value columns
    double drawTextX = 0.3, valueTextX = 3.2;
    double numberTitleDx = -0.1, characterTitleDx = -0.3;
    double discRadius = 0.4, numberDiscDx = -0.45, characterDiscDx = -0.22, countDx = -0.35;
    double discTextDy = 0.1;  // the disc text's top below its row's top
    DiscTextStyle titles{kBlack, 10, false};
    DiscTextStyle rowTexts{kBlack, 12, true};
    DiscTextStyle discTexts{kWhite, 12, true};
    DiscTextStyle counts{rgb(220, 220, 220), 10, false};
    bool showCounts = true;
};

// One listed draw: its texts and, per group, the index of the column that holds its class.
struct DiscRow {
    int draw = 0;
    QString drawText, valueText;
    std::vector<int> hits;
};

struct DiscTable {
    DiscTableLayout layout;
    std::vector<DiscRow> rows;
    // Per row and column (groups left to right): rows since the column last held the class, 0
    // where it holds it; every counter starts at 0 above the first row.
    std::vector<std::vector<int>> counts;
    std::vector<PlanText> extraTexts;  // drawn last (a forecast row)

    int columnCount() const;
    // The centre of a group's hit disc in row r (0-based); -1 when the row holds none.
    double hitX(int row, int group) const;
};

// Columns and groups the last-digit tables share: the remainder by 3 (cells 5.6..7.6, blue discs),
// the digits 0..9 (cells 8.6..17.6, red discs) and groups of character columns.
DiscColumn numberColumn(int value, double x, Colour colour);
DiscColumn characterColumn(const char* title, double x, Colour colour);
DiscGroup remainderGroup();
DiscGroup digitGroup(const QString& title);
// Whether a last digit is odd, big (above 4) and prime (2, 3, 5, 7), as the column indexes of the
// 奇偶, 大小 and 质合 groups (0 the first column).
inline int oddEvenColumn(int digit) { return digit % 2 != 0 ? 0 : 1; }
inline int bigSmallColumn(int digit) { return digit > 4 ? 0 : 1; }
DiscGroup oddEvenGroup();
DiscGroup bigSmallGroup();
DiscGroup primeCompositeGroup();

DiscTable makeDiscTable(const DiscTableLayout& layout, std::vector<DiscRow> rows);

// The rule grid of a table: horizontal rules at every whole y from 0 to `bottom` across 0..`right`,
// and vertical rules at `full` from the top and at `inner` from y 1, down to `bottom`.
std::vector<DiscRule> discRules(double right, double bottom, const std::vector<std::pair<double, Colour>>& full,
                                const std::vector<std::pair<double, Colour>>& inner);

// Rules, boxes, titles, then row by row the draw and value texts, discs or counts, and the lines
// that join each group's disc to the next row's (where both rows hold one and the next row's disc
// lies inside the picture).
PicturePlan discTablePlan(const DiscTable& table);

}  // namespace xylp
