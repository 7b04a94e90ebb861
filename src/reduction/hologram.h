// The hologram: all 1,107,568 red combinations as one numbered list, a point per draw (its
// weighted sum), and the plot of the latest draws' points over the range of all points. Its files
// live in its own folder (the program's temp/), and its list count is its own: nothing here
// touches the reduction engine's current ticket file or ticket_count.
#pragma once

#include "core/shared_state.h"
#include "reduction/candidate_generation.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace xylp {

constexpr int kHologramRecordLength = 50;
constexpr long long kHologramCombinations = 1107568;
constexpr int kLowestPoint = 91;    // 1 2 3 4 5 6
constexpr int kHighestPoint = 658;  // 28 29 30 31 32 33

// Settings of the hologram: application kest_dz, section CfgRoot, values path and zhs.
inline const QString kHologramSettingsApp = QStringLiteral("kest_dz");

// Writes the hologram folder (the program folder's temp/) into its setting and reads it back.
QString establishHologramFolder(SharedState& state);
QString hologramListPath(const QString& folder);   // TEMP.RND
QString hologramPointPath(const QString& folder);  // TEMP_dy.RND
QString hologramPicturePath(const QString& folder); // 1.bmp
// The list count kept in the setting zhs (0 when missing).
long long storedHologramCount(const SharedState& state);

// The combination of a rank (0-based) in ascending lexicographic order.
std::array<int, 6> hologramCombination(long long rank);
QString hologramRecordText(long long rank);  // "01 02 03 04 05 06"
QString hologramEntryText(long long rank);   // "1 2 3 4 5 6"

struct HologramListResult {
    bool written = false;
    long long count = 0;
    QString error;  // names the file and the cause
};
// Writes every combination as records 1..1,107,568 of TEMP.RND (record length 50) through a
// temporary file; stores the count in zhs. Progress runs 0..33 over the first number.
HologramListResult writeHologramList(SharedState& state, const QString& folder, const GenerationProgress& progress = {});

// 1 x R1 + 2 x R2 + ... + 6 x R6.
int draw_point(const std::array<int, 6>& reds);
// The point of draw index d (0 when there is no such draw).
int drawPointOf(const SharedState& state, int d);

// "<draw number> R1 R2 R3 R4 R5  位置：<point>".
QString pointListLine(const SharedState& state, int d, int point);
// The 27 band lines "    1- 1000: <count>" .. "26001-27000: " (no number for an empty band).
QStringList pointBandLines(const std::vector<int>& points);

struct PointFileResult {
    bool written = false;
    QStringList lines;  // the point list: one line per draw, then the band lines
    QString error;
};
// Computes every draw's point of the analysis window, writes TEMP_dy.RND (record i = draw index i,
// the point as text; records before the window empty) and builds the point list.
PointFileResult writePointFile(const SharedState& state, const QString& folder, const GenerationProgress& progress = {});
// Points by draw index 0..last (a missing record or file reads 0).
std::vector<int> readPointFile(const QString& folder, int last);

// The plot of the L + 1 newest draws up to N = last_draw_index, in plot units: x from N - L - 2
// to N + N / 100, y from 91 (top) to 658 (bottom). Segment i runs from draw i to draw i + 1.
struct PlotSegment {
    int draw = 0;            // i + 1, the draw the segment ends at
    double startX = 0, startY = 0, endX = 0, endY = 0;
    int q = 0;               // the point at the end: guide line height and label
    QString label;           // the point, three digits with "0" in front below 100
};
struct HologramPlot {
    double left = 0, right = 0, top = kLowestPoint, bottom = kHighestPoint;
    int span = 0;            // L after clamping to the history
    std::vector<PlotSegment> segments;
};
HologramPlot hologramPlot(const std::vector<int>& points, int span, int lastDraw);

// Ranks of every combination whose weighted value v lies within the two heights (either order),
// by value, each value's combinations in lexicographic order.
std::vector<std::int32_t> showdata(double height1, double height2);

// Makes the combinations of these ranks the reduction engine's current tickets: a fresh TEMP.RND
// through its writer, texts "01 02 03 04 05 06 + " (no blue), ticket_count set. False with the
// cause when nothing was replaced (the old file and count stay).
bool replaceTicketsWithCombinations(SharedState& state, const std::vector<std::int32_t>& ranks, QString* error);

}  // namespace xylp
