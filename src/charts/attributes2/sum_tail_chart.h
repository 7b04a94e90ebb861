// The sum-tail chart (`czzs`) as a plan in chart units: a ruled table in the scale (0, 0)-(25, 24),
// y growing downwards, one row per draw (row k between y = k + 1 and k + 2), holding the draw
// number, the sum and four groups of discs for the sum's tail: remainder by 3, the tail itself,
// odd/even and big/small. Discs of one group are joined from row to row by black lines. The
// columns and groups are data (TailChartLayout) so that other tail charts can use the plan.
#pragma once

#include "charts/template/chart_series.h"
#include "core/conventions.h"

#include <functional>

namespace xylp {

struct TailChartText {
    double x = 0, y = 0;
    QString text;
};

// One group of discs: its title and the columns of its marks.
struct TailGroup {
    QString title;
    double titleX = 0;
    // The disc of tail v: its column (0-based within the group), colour and text.
    std::function<int(int tail)> column;
    std::function<Colour(int tail)> colour;
    std::function<QString(int tail)> text;
    double firstX = 0;  // the disc of column c is centred at firstX + c, its text at firstX - 0.15 + c
    QStringList columnTitles;
    double columnTitleX = 0;
};

struct TailChartLayout {
    double width = 25, height = 24;
    int visibleRows = 22;
    std::vector<TailGroup> groups;
    std::vector<TailChartText> titles;  // the fixed column titles ("期号", "和值")
    double drawNumberX = 0.3, valueX = 3.4;
    std::vector<double> fullRules;   // vertical rules over the whole height
    std::vector<double> groupRules;  // vertical rules below the group titles
    std::vector<std::pair<double, double>> doubleRules;  // narrow rectangles
    double ruleRight = 22.1;
    int ruleBottom = 25;
};
// The sum window's layout: remainder, tail, odd/even, big/small.
TailChartLayout sumTailLayout();

struct TailDisc {
    double x = 0, y = 0;
    Colour colour = 0;
    TailChartText text;
};
struct TailRow {
    int k = 0, draw = 0;
    TailChartText drawNumber, value;  // empty for a row before draw 1
    std::vector<TailDisc> discs;      // one per group; none for a row before draw 1
    std::vector<std::pair<TailDisc, TailDisc>> joins;  // centre to centre, one per group
};

struct TailChartPlan {
    double width = 25, height = 24;
    struct Line { double x1, y1, x2, y2; };
    std::vector<Line> rules;
    std::vector<std::pair<double, double>> doubleRules;
    int ruleBottom = 25;
    std::vector<TailChartText> titles;  // group titles and column titles
    std::vector<TailRow> rows;
};

// Rows for the draws last - depth .. last; `label` gives a draw's number text.
TailChartPlan planTailChart(const TailChartLayout& layout, const Series& values, const Series& tails, int last,
                            int depth, const std::function<QString(int draw)>& label);

}  // namespace xylp
