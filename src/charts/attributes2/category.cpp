/*
 * Loads, saves and evaluates the user's number categories. A category stays plain text until
 * categoryHits splits it through categoryElements and compares it with each draw; categoryChart
 * then lays the resulting series out as points and segments. Position ties the parts together: box
 * k - 1 is line k of the file.
 */
#include "charts/attributes2/category.h"

#include "platform/text_file.h"

#include <algorithm>

namespace xylp {

QString categoryFile(const SharedState& s, bool blue)
{
    return s.path(blue ? QStringLiteral("MATRIX/fl/fll.txt") : QStringLiteral("MATRIX/fl/flh.txt"));
}

const CategoryTexts& defaultCategories(bool blue)
{
    static const CategoryTexts red = {
        QStringLiteral("1,2,7,8,12,13,18,19,23,24,29,30"), QStringLiteral("3,4,9,10,14,15,20,25,26,31"),
        QStringLiteral("5,6,11,16,17,21,22,27,28,32,33"), QStringLiteral("1,11,21,6,16,26"),
        QStringLiteral("2,12,22,31,7,17,27"), QStringLiteral("3,13,23,32,8,18,28"),
        QStringLiteral("4,14,24,33,9,19,29"), QStringLiteral("5,15,25,10,20,30"), QString()};
    static const CategoryTexts blues = {
        QStringLiteral("1,2,7,8,12,13"), QStringLiteral("3,4,9,10,14,15"), QStringLiteral("5,6,11,16"),
        QStringLiteral("1,2,3,4,5"), QStringLiteral("6,7,8,9,10"), QStringLiteral("11,12,13,14,15"),
        QStringLiteral("1,3,5,7,9,11,13,15"), QStringLiteral("2,4,6,8,10,12,14,16"), QString()};
    return blue ? blues : red;
}

const CategoryTexts& designCategories(bool blue)
{
    static const CategoryTexts red = [] {
        CategoryTexts t = defaultCategories(false);
        // Boxes 4 to 8 get "Text7" to "Text11". Such a text starts with no digit, so
        // categoryElements reads it as 0 and it matches no number.
        for (int k = 3; k < 8; ++k) t[size_t(k)] = QStringLiteral("Text%1").arg(k + 4);
        return t;
    }();
    return blue ? defaultCategories(true) : red;
}

bool readCategories(const QString& path, CategoryTexts& boxes)
{
    QStringList lines;
    // Reading into a local list first is what leaves the boxes untouched on failure.
    if (!TextFile::readLines(path, &lines)) return false;
    for (int k = 0; k < std::min<int>(lines.size(), 9); ++k) boxes[size_t(k)] = lines[k];
    return true;
}

bool writeCategories(const QString& path, const CategoryTexts& boxes, QString* error)
{
    return TextFile::writeLines(path, QStringList(boxes.begin(), boxes.end()), error);
}

std::vector<int> categoryElements(const QString& text)
{
    std::vector<int> out;
    for (const QString& element : text.split(u',')) {
        int v = 0;
        for (QChar c : element) {
            if (c == u' ') continue;
            if (c < u'0' || c > u'9') break;
            // The cap keeps a long run of digits from overflowing. Blanks are skipped even between
            // digits, so "1 2" reads as 12, while "7a3" stops at 7.
            v = std::min(v * 10 + (c.unicode() - u'0'), 1000000);
        }
        out.push_back(v);
    }
    return out;
}

Series categoryHits(const SharedState& s, const QString& text, bool blue)
{
    const std::vector<int> elements = categoryElements(text.trimmed());
    Series hits(size_t(std::max(s.last_draw_index, 0)) + 1, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        std::vector<int> numbers;
        // An unreadable draw is marked kNoFigure instead of 0, which would read as a draw without
        // hits.
        if (blue ? !s.blue(d) : !s.redsReadable(d)) {
            hits[size_t(d)] = kNoFigure;
            continue;
        }
        if (blue) {
            numbers.push_back(s.blue(d));
        } else {
            for (int p = 1; p <= s.numbers_per_draw; ++p)
                if (const int n = s.red(d, p)) numbers.push_back(n);
        }
        int n = 0;
        for (int e : elements) n += std::find(numbers.begin(), numbers.end(), e) != numbers.end();
        hits[size_t(d)] = n;
    }
    return hits;
}

CategoryChart categoryChart(const Series& hits, int first, int last, bool blue, int numbersPerDraw)
{
    CategoryChart c;
    c.top = blue ? 1.5 : numbersPerDraw + 0.5;
    for (int y = 0; y <= (blue ? 1 : numbersPerDraw); ++y) c.levels.push_back(y);
    // With last = 200 and first = 1 the chart starts at draw 60: 140 points for draws 60 to 199,
    // plus draw 200 as the newest, make 141.
    const int start = std::max({first, last - 140, 1});
    double x = 0;
    for (int k = start; k < last; ++k) {
        const double v = seriesAt(hits, k), next = seriesAt(hits, k + 1);
        c.points.push_back({k, x, v});
        c.segments.push_back({x, v, x + 3, next});
        x += 3;
    }
    // After the loop x is the end of the last segment, 420 for a full chart, so the newest value
    // goes to 418.5. With a single draw there are no points and this value stands alone.
    if (last >= start && last >= 1) c.newest = CategoryChart::Point{last, x - 1.5, double(seriesAt(hits, last))};
    return c;
}

}  // namespace xylp
