// `Zh_zs`, the combined class chart: for the eleven newest draws, one small trend line per class,
// each class in a horizontal band of its own, stacked from class 0 at the bottom. A count v of
// class k stands at 1 + h·k + v (h the band height), so large counts reach into the bands above.
// Column c = 1..11 lies at x = 10·c - 5; lines join each column's point to the next column's.
// The windows give their classes, band height, band names and column texts; the plan is what the
// template member draws.
#pragma once

#include "core/conventions.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace xylp {

constexpr int kCombinedColumns = 11;

// A label placed in the chart: its control-array name and index, left and top in chart units.
struct CombinedChartText {
    QString name;  // "Label12"
    int index = 0;
    double x = 0, y = 0;
    QString text;
    double points = 9;  // bold "宋体"
};

struct CombinedChartInput {
    int classes = 0;
    double bandHeight = 3;
    double scaleTop = 36;       // the scale runs (1, scaleTop)-(110, -1)
    double topLine = 34;        // the frame's top line and the upper end of the grid
    Colour frameColour = rgb(200, 200, 200);
    Colour gridColour = rgb(200, 200, 200);
    QStringList bandNames;      // Label12(1..classes)
    double bandNameLeft = 1, bandNameDy = 0.5;  // Label12(b) at top h·b + dy
    // counts[c][k]: the count of class k in column c (0..10; column 10 is the newest draw).
    std::vector<std::vector<int>> counts;
    std::vector<CombinedChartText> columnTexts;  // the window's own texts above or below the columns
};

struct CombinedChartPlan {
    double left = 1, top = 36, right = 110, bottom = -1;
    Colour frameColour = 0, gridColour = 0;
    struct Line { double x1, y1, x2, y2; };
    std::vector<Line> frame;  // solid
    std::vector<Line> grid;   // dotted
    struct Point { double x, y; int width; };
    std::vector<Point> points;  // circles of radius 0.3 in RGB(255,0,0)
    struct Link { Line line; Colour colour; };
    std::vector<Link> links;    // width 2, palette colour of the class
    std::vector<CombinedChartText> texts;        // band names and column texts, shown
    std::vector<CombinedChartText> countLabels;  // Label14(1..), hidden until asked for
};

CombinedChartPlan planCombinedChart(const CombinedChartInput& in);

}  // namespace xylp
