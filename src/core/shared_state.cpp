/*
 * Reads the balls of a draw in two ways: checked, for counting, and as they stand in the table,
 * for display. The checked path goes through ball, and redsReadable rests on it to tell whether a
 * whole draw can be counted. drawBallsText goes past that check to the table itself and lays the
 * numbers out by one row of a format table.
 */
#include "core/shared_state.h"

#include <algorithm>

namespace xylp {

int SharedState::ball(int field, int draw) const
{
    const int last = field >= 1 && field <= 6 ? kRedLast : field == 7 ? kBlueLast : 0;
    const double v = draw_table.value(field, draw);
    // The range test comes before int(v), since converting a huge value would overflow. A field
    // outside 1..7 has the limit 0, which nothing passes; 7.5 is in range but differs from int 7,
    // so it gives 0.
    return v >= 1 && v <= last && v == double(int(v)) ? int(v) : 0;
}

bool SharedState::redsReadable(int draw) const
{
    for (int p = 1; p <= std::clamp(numbers_per_draw, 0, 6); ++p) {
        if (!red(draw, p)) return false;
    }
    return true;
}

QString drawBallsText(const SharedState& s, int draw, BallsText form)
{
    struct Shape {
        const char16_t* between;     // between two reds
        const char16_t* afterReds;   // after the last red
        const char16_t* beforeBlue;  // nullptr: no blue
        const char16_t* afterBlue;
        bool twoDigits;
        int reds;        // how many reds; 0: the game's count
        bool skipEmpty;  // reds whose field the line lacks are left out
    };
    // Rows are picked by the enum's value, so they must stand in the order of BallsText; the
    // assertion below checks only their number.
    static constexpr Shape kShapes[] = {
        {u" ", u" ", u"", u"", true, 6, false},       // FileLine
        {u" ", u" ", u" + ", u"", true, 6, false},    // ListPlusBlue
        {u",", u"", u"-", u"", true, 6, false},       // PlanList
        {u" ", u"", u" + ", u"", true, 6, false},     // PlusBlue
        {u" ", u" ", nullptr, u"", true, 0, true},    // Reds
        {u" ", u" ", u"+", u" ", true, 0, true},      // RedsPlusBlue
        {u" ", u"", u"+", u"", false, 0, false},      // Plain
        {u" ", u" ", nullptr, u"", false, 5, false},  // FirstFiveReds
    };
    static_assert(std::size(kShapes) == size_t(BallsText::FirstFiveReds) + 1);
    const Shape& shape = kShapes[size_t(form)];
    const auto number = [&](int field) {
        const int n = s.draw_table.number(field, draw);
        return shape.twoDigits ? twoDigit(n) : QString::number(n);
    };
    QStringList reds;
    const int count = shape.reds ? shape.reds : std::clamp(s.numbers_per_draw, 0, 6);
    for (int p = 1; p <= count; ++p) {
        if (!shape.skipEmpty || !s.draw_table.isEmpty(p, draw)) reds << number(p);
    }
    QString text = reds.join(QString::fromUtf16(shape.between));
    // For ListPlusBlue this space and the one opening " + " make the two spaces before the plus.
    if (!reds.isEmpty()) text += QString::fromUtf16(shape.afterReds);
    if (shape.beforeBlue) text += QString::fromUtf16(shape.beforeBlue) + number(7) + QString::fromUtf16(shape.afterBlue);
    return text;
}

}  // namespace xylp
