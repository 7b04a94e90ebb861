// User categories of numbers: nine red and nine blue categories, each a text of numbers separated
// by ",", kept in MATRIX/fl/flh.txt (red) and MATRIX/fl/fll.txt (blue), one line per category. A
// category's hits per draw (how many of its numbers the draw holds) are charted over the newest
// 141 draws.
#pragma once

#include "charts/template/chart_series.h"

#include <array>
#include <optional>
#include <vector>

namespace xylp {

using CategoryTexts = std::array<QString, 9>;

QString categoryFile(const SharedState& s, bool blue);  // <program>/MATRIX/fl/flh.txt or fll.txt
// The default categories 1-8 (the ninth has none) and the texts the boxes hold before the files
// are read.
const CategoryTexts& defaultCategories(bool blue);
const CategoryTexts& designCategories(bool blue);

// `dr`: line k of the file into box k - 1; lines after the ninth are dropped, boxes past a short
// file keep their text. False (boxes unchanged) when the file cannot be read.
bool readCategories(const QString& path, CategoryTexts& boxes);
// The nine boxes as nine lines (GBK, CR LF), replacing the file through a temporary file. False
// with a message naming the file and the cause when it cannot be written; nothing changes then.
bool writeCategories(const QString& path, const CategoryTexts& boxes, QString* error);

// The elements of a category text: split at ",", each read by its leading decimal digits with
// blanks skipped (no digits: 0, which no ball number equals).
std::vector<int> categoryElements(const QString& text);
// Per draw first..last: how many elements equal one of the draw's reds (or its blue). An element
// listed twice counts twice.
Series categoryHits(const SharedState& s, const QString& text, bool blue);

// The chart on the 0..800 canvas: draws max(first, last - 140) .. last at x = 0, 3, ...; a filled
// circle and the value printed 1.5 units to its left at every draw but the newest, a segment to
// the next draw, the newest value printed 1.5 units left of the last segment's end.
struct CategoryChart {
    double top = 0;                 // 6.5 (red) or 1.5 (blue); the bottom is -0.5
    std::vector<double> levels;     // dotted lines at 0..6 (red) or 0..1 (blue)
    struct Point {
        int draw;
        double x, y;
    };
    std::vector<Point> points;      // circle centres; each value printed from x - 1.5
    struct Segment {
        double x1, y1, x2, y2;
    };
    std::vector<Segment> segments;
    std::optional<Point> newest;    // printed from newest->x
};
CategoryChart categoryChart(const Series& hits, int first, int last, bool blue, int numbersPerDraw);

}  // namespace xylp
