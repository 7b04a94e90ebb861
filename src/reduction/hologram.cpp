/*
 * Gives each combination of six numbers out of 33 a weighted sum, its point, and works with these
 * points in both directions. One side writes the list of all combinations, and the points of past
 * draws to a file that is read back and turned into plot segments. The other side takes a range of
 * heights, finds the ranks of the combinations whose point lies in it and makes them the current
 * ticket file. Ranks follow lexicographic order, which ties these steps together.
 */
#include "reduction/hologram.h"

#include "reduction/combinations.h"
#include "reduction/ticket_file.h"

#include <QDir>
#include <cmath>

namespace xylp {

// The folder is stored in the settings and read back, so callers get what the settings now hold;
// the computed folder is used only if nothing comes back.
QString establishHologramFolder(SharedState& state)
{
    const QString folder = QDir::cleanPath(state.path(QStringLiteral("temp")));
    state.settings.setValue(kHologramSettingsApp, kSettingsSection, QStringLiteral("path"), folder);
    const QString stored = state.settings.value(kHologramSettingsApp, kSettingsSection, QStringLiteral("path"));
    return stored.isEmpty() ? folder : stored;
}

QString hologramListPath(const QString& folder) { return folder + QStringLiteral("/TEMP.RND"); }
QString hologramPointPath(const QString& folder) { return folder + QStringLiteral("/TEMP_dy.RND"); }
QString hologramPicturePath(const QString& folder) { return folder + QStringLiteral("/1.bmp"); }

long long storedHologramCount(const SharedState& state)
{
    const QString text = state.settings.value(kHologramSettingsApp, kSettingsSection, QStringLiteral("zhs"));
    return std::max<long long>(0, static_cast<long long>(readLenient(text)));
}

std::array<int, 6> hologramCombination(long long rank)
{
    std::array<int, 6> c{};
    combinationOfRank(rank, 6, 33, c.data());
    return c;
}

// Two digits per number, as in "01 02 03 04 05 06"; hologramEntryText gives the same combination
// as "1 2 3 4 5 6".
QString hologramRecordText(long long rank)
{
    const std::array<int, 6> c = hologramCombination(rank);
    QStringList items;
    for (int n : c) items << twoDigit(n);
    return items.join(u' ');
}

QString hologramEntryText(long long rank)
{
    const std::array<int, 6> c = hologramCombination(rank);
    QStringList items;
    for (int n : c) items << QString::number(n);
    return items.join(u' ');
}

// Writes all 1,107,568 combinations. The total goes into the settings only after the commit
// succeeded, so a failed run leaves the stored count as it was.
HologramListResult writeHologramList(SharedState& state, const QString& folder, const GenerationProgress& progress)
{
    HologramListResult r;
    TicketFileWriter writer(hologramListPath(folder), kHologramRecordLength);
    if (!writer.open()) {
        r.error = writer.error();
        return r;
    }
    progress.range(0, 33);
    int c[6] = {1, 2, 3, 4, 5, 6};
    // Six two-digit numbers and five blanks make 17 characters; there is no terminating zero, so
    // the length is passed along.
    char text[17];
    int shownFirst = 0;
    do {
        // Progress moves only when the first number changes, 28 times in the whole run.
        if (c[0] != shownFirst) progress.value(shownFirst = c[0]);
        for (int i = 0; i < 6; ++i) {
            text[3 * i] = char('0' + c[i] / 10);
            text[3 * i + 1] = char('0' + c[i] % 10);
            if (i < 5) text[3 * i + 2] = ' ';
        }
        if (!writer.append(QByteArrayView(text, 17))) break;
    } while (nextCombination(c, 6, 33));
    progress.value(33);
    if (!writer.commit()) {
        r.error = writer.error();
        return r;
    }
    r.written = true;
    r.count = writer.count();
    state.settings.setValue(kHologramSettingsApp, kSettingsSection, QStringLiteral("zhs"), QString::number(r.count));
    return r;
}

// Each number is weighted by its position: 1 2 3 4 5 6 gives 1+4+9+16+25+36 = 91, and 28 29 30 31
// 32 33 gives 658. The order of the reds therefore matters.
int draw_point(const std::array<int, 6>& reds)
{
    int sum = 0;
    for (int i = 0; i < 6; ++i) sum += (i + 1) * reds[size_t(i)];
    return sum;
}

// A draw outside 1..draw_count yields 0, which the plot treats as no point.
int drawPointOf(const SharedState& state, int d)
{
    if (d < 1 || d > state.draw_count) return 0;
    std::array<int, 6> reds{};
    for (int p = 0; p < 6; ++p) reds[size_t(p)] = state.red(d, p + 1);
    return draw_point(reds);
}

QString pointListLine(const SharedState& state, int d, int point)
{
    return state.drawNumberText(d) + u' ' + drawBallsText(state, d, BallsText::FirstFiveReds) + QStringLiteral(" 位置：")
           + QString::number(point);
}

QStringList pointBandLines(const std::vector<int>& points)
{
    std::array<int, 28> bands{};
    // Band b covers 1000(b-1)+1 to 1000b: point 1000 falls in band 1, point 1001 in band 2. Points
    // outside 1..27000 are not counted, and an empty band shows no number.
    for (int p : points)
        if (p >= 1 && p <= 27000) ++bands[size_t((p - 1) / 1000 + 1)];
    QStringList lines;
    for (int b = 1; b <= 27; ++b) {
        lines << QStringLiteral("%1-%2: ").arg(1000 * (b - 1) + 1, 5).arg(1000 * b, 5) +
                     (bands[size_t(b)] ? QString::number(bands[size_t(b)]) : QString());
    }
    return lines;
}

PointFileResult writePointFile(const SharedState& state, const QString& folder, const GenerationProgress& progress)
{
    PointFileResult r;
    TicketFileWriter writer(hologramPointPath(folder), kHologramRecordLength);
    if (!writer.open()) {
        r.error = writer.error();
        return r;
    }
    const int first = std::max(1, state.first_draw_index);
    const int last = std::min(state.last_draw_index, state.draw_count);
    progress.range(0, std::max(0, last - first + 1));
    std::vector<int> points;
    // Empty records stand in for the draws before the first one, so that record d belongs to draw
    // d; readPointFile relies on this.
    for (int d = 1; d < first && d <= last; ++d) writer.append(QByteArrayView());
    for (int d = first; d <= last; ++d) {
        progress.value(d - first + 1);
        const int point = drawPointOf(state, d);
        writer.append(QByteArray::number(point));
        points.push_back(point);
        r.lines << pointListLine(state, d, point);
    }
    r.lines << pointBandLines(points);
    if (!writer.commit()) {
        r.error = writer.error();
        return r;
    }
    r.written = true;
    return r;
}

// Indexed by draw number, with [0] unused. Draws the file does not reach stay 0, and so does
// everything when the file cannot be opened.
std::vector<int> readPointFile(const QString& folder, int last)
{
    std::vector<int> points(size_t(std::max(0, last) + 1), 0);
    TicketFileReader reader(kHologramRecordLength);
    if (!reader.open(hologramPointPath(folder))) return points;
    reader.seekRecord(1);
    QByteArrayView text;
    for (int d = 1; d <= last && reader.next(&text); ++d) points[size_t(d)] = int(readLenient(QString::fromLatin1(text)));
    return points;
}

// One segment per step from a draw to the next. With lastDraw 100 and span 10 the segments end at
// draws 91 to 100, left is 88 and right is 101. The span is cut to lastDraw - 1, so fewer than two
// draws give no segments.
HologramPlot hologramPlot(const std::vector<int>& points, int span, int lastDraw)
{
    HologramPlot plot;
    const int N = std::max(0, lastDraw);
    const int L = std::clamp(span, 0, std::max(0, N - 1));
    plot.span = L;
    plot.left = N - L - 2;
    plot.right = N + N / 100.0;
    auto pointAt = [&points](int d) { return d >= 0 && size_t(d) < points.size() ? points[size_t(d)] : 0; };
    for (int i = N - L; i <= N - 1; ++i) {
        PlotSegment s;
        const int p = pointAt(i);
        s.q = pointAt(i + 1);
        s.draw = i + 1;
        // Without a point for the earlier draw the segment shrinks to the later draw's own point
        // instead of rising from 0.
        s.startX = p == 0 ? i + 1 : i;
        s.startY = p == 0 ? s.q : p;
        s.endX = i + 1;
        s.endY = s.q;
        s.label = (s.q < 100 ? QStringLiteral("0") : QString()) + QString::number(s.q);
        plot.segments.push_back(s);
    }
    return plot;
}

// Returns the ranks of the combinations whose weighted sum lies between the two heights, given in
// either order, sorted by sum. Heights round inward: 99.2 and 101.7 select 100 and 101.
std::vector<std::int32_t> showdata(double height1, double height2)
{
    const double lo = std::min(height1, height2), hi = std::max(height1, height2);
    const int from = std::max(kLowestPoint, int(std::ceil(lo)));
    const int to = std::min(kHighestPoint, int(std::floor(hi)));
    std::vector<std::int32_t> out;
    if (from > to) return out;
    // Counted by weighted value in one pass over the combinations, then placed in a second: each
    // value's combinations keep their lexicographic order.
    auto forEach = [](auto&& visit) {
        int c[6] = {1, 2, 3, 4, 5, 6};
        std::int32_t rank = 0;
        do visit(c[0] + 2 * c[1] + 3 * c[2] + 4 * c[3] + 5 * c[4] + 6 * c[5], rank++);
        while (nextCombination(c, 6, 33));
    };
    // Counts are kept one slot up, so after the running sums start[k] is the first output place of
    // value from + k and the last element is the total. For 91 to 97, with one combination at each
    // end, start becomes 0, 1, 1, 1, 1, 1, 1, 2.
    std::vector<std::int64_t> start(size_t(to - from + 2), 0);
    forEach([&](int v, std::int32_t) {
        if (v >= from && v <= to) ++start[size_t(v - from + 1)];
    });
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    out.resize(size_t(start.back()));
    forEach([&](int v, std::int32_t rank) {
        // Each placement moves its value's start on by one, so the next combination with the same
        // sum lands right behind it.
        if (v >= from && v <= to) out[size_t(start[size_t(v - from)]++)] = rank;
    });
    return out;
}

// Each record ends in " + " with nothing behind it, a ticket with an empty blue part. The state is
// switched to the new file only after the commit; on failure it keeps its current file and count,
// and error may be null.
bool replaceTicketsWithCombinations(SharedState& state, const std::vector<std::int32_t>& ranks, QString* error)
{
    TicketFileWriter writer(tempTicketFilePath(state));
    bool ok = writer.open();
    for (size_t i = 0; ok && i < ranks.size(); ++i) ok = writer.appendText(hologramRecordText(ranks[i]) + QStringLiteral(" + "));
    if (!ok || !writer.commit()) {
        if (error) *error = writer.error();
        return false;
    }
    setCurrentTicketFile(state, writer.targetPath(), writer.count());
    return true;
}

}  // namespace xylp
