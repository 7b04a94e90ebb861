// What the blue distribution window shows: the grid of the blue number of every draw of the
// analysis window (columns 1-16 and eight class columns, each with its miss counts), the line
// chart of the latest blues, and the tail-digit table of the 124 latest draws on the disc-table
// plan (six groups classifying the blue's last digit, one its heat), with its forecast row.
#pragma once

#include "charts/distribution/disc_table.h"
#include "core/shared_state.h"

#include <array>
#include <optional>

namespace xylp {

extern const QStringList kBlueGridHeaders;  // row 0 of the grid, columns 0..24
extern const QString kBlueGridNote;         // Label1 at load
extern const QString kBlueTailLegend;       // Label1 of the tail-digit table
extern const QString& kBlueTailNote;        // Label1 after an arrow in the tail-digit view

struct GridCellFace {
    QString text;
    Colour back = 0, fore = 0;  // 0: the grid's own
    bool bold = false;
};

// Row of draw `draw`: column 0 the draw number, 1..24 hits and miss counts.
struct BlueGridRow {
    int draw = 0;
    std::array<GridCellFace, 25> cells;
};
// Rows of first_draw_index..last_draw_index; every column counts its misses from the first row.
std::vector<BlueGridRow> blueDistributionGrid(const SharedState& s);

// `chart_window` at load: 40, or draw_count when fewer are loaded, held to 0..last_draw_index - 1.
int blueChartWindow(const SharedState& s);

// The line chart: the plan and the value labels (draw index, top-left corner, text) of the points
// from the second on; only draws last_draw_index - 100 .. last_draw_index have a label.
struct BlueValueLabel {
    int draw;
    double x, y;
    QString text;
};
struct BlueLineChart {
    PicturePlan plan;
    std::vector<BlueValueLabel> labels;
};
BlueLineChart blueLineChart(const SharedState& s);

// Heat of the blue of draw d: 0 cold, 1 warm, 2 hot by how often it was drawn among d - 12 .. d;
// draws before first_draw_index + 12 are cold.
int blueHeat(const SharedState& s, int draw);

// The tail-digit table: rows of draws last_draw_index - 123 .. last_draw_index (draw 1 at the
// oldest) and the forecast row.
DiscTable blueTailTable(const SharedState& s);
// The words of the forecast row under the digits 1..9 ("" under 0).
std::array<QString, 10> blueTailForecast(const SharedState& s);

}  // namespace xylp
