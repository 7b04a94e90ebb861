/*
 * Turns the result text of a formula into kill numbers and tests such a number against a draw.
 * killNumbersOf works in a fixed order: round down, take parts, take characters, then normalise
 * and replace each piece. Each stage works on what the one before left, so changing the order
 * changes the numbers. killMisses then judges one number at a time against the balls in the shared
 * state.
 */
#include "core/formula_kill.h"

#include "core/conventions.h"
#include "core/shared_state.h"

#include <cmath>

namespace xylp {

namespace {

// A text that begins (after blanks) with a number: a digit, or a sign or point before one.
bool hasLeadingNumber(QStringView t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ') ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    if (i < t.size() && t[i] == u'.') ++i;
    // "-.5" passes and "-" does not; the limit of 128 keeps out digits of other scripts.
    return i < t.size() && t[i].isDigit() && t[i].unicode() < 128;
}

int wholeCount(const QString& text)
{
    const long long n = roundHalfEven(readLenient(text));
    return n < 0 ? 0 : n > 1000 ? 1000 : int(n);
}

// The parts of a comma list that hold something, in order.
QStringList listParts(const QString& value)
{
    QStringList parts;
    // Empty parts do not count: "3,,12," has two parts.
    for (const QString& p : value.split(u',')) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) parts << t;
    }
    return parts;
}

// Brings one result into the number range by the chosen normalisation.
QString normalised(const QString& text, const KillSettings& s)
{
    if (s.killType == KillType::LastDigit || !s.normalisation) return text;
    const double v = readLenient(text);
    const bool red = s.killType == KillType::Red;
    const double top = red ? 33 : 16;
    // 0 counts as in range here, and replacement box 0 deals with it afterwards.
    if (v >= 0 && v <= top) return text;
    const int option = *s.normalisation;
    // The same option number means different things by kill type. For red, option 0 turns 35 into
    // 2 and -2 into 31; for blue, option 2 does this with 16.
    if (red ? option == 0 : option == 2) return plainText(wholeModulo(v, top));
    if (red ? option == 1 : option == 3) return plainText(wholeModulo(v, 10));
    if (red ? option == 5 : option == 4) return plainText(v > top ? v - top : v + top);
    return text;
}

// A whole result k in 0..33 becomes the text of replacement box k when that differs from k.
QString replaced(const QString& text, const KillSettings& s)
{
    const double v = readLenient(text);
    // Keeps the index within the 34 boxes and leaves fractions alone.
    if (v < 0 || v > 33 || v != std::floor(v)) return text;
    const int k = int(v);
    const QString old = QString::number(k);
    const QString& now = s.replacements[size_t(k)];
    // The whole text gives way to the replacement, not just the digits found in it.
    return (now != old && text.contains(old)) ? now : text;
}

}  // namespace

ReplacementTexts KillSettings::defaultReplacements(KillType type)
{
    ReplacementTexts t = identityReplacements();
    t[0] = type == KillType::Blue ? QStringLiteral("16") : QStringLiteral("33");
    return t;
}

double wholeModulo(double v, double m)
{
    if (!std::isfinite(v) || m == 0) return 0;
    const double w = std::nearbyint(v);  // the default rounding mode sends halves to even
    double r = std::fmod(w, m);
    // fmod keeps the sign of v, so -2 modulo 33 comes out as -2 and is lifted to 31.
    if (r < 0) r += m;
    return r == 0 ? 0 : r;  // never "-0"
}

Kill killNumbersOf(const QString& result, const KillSettings& s)
{
    Kill kill;
    QString value = result;
    if (s.dropDecimals) {
        // Rounds toward minus infinity, so -2.3 becomes -3; a text that is not strictly a number
        // stays as it is.
        if (const auto v = readStrict(value)) value = plainText(std::floor(*v));
    }

    QStringList pieces;
    kill.requested = 1;
    if (s.takeParts && s.direction != PartDirection::None) {
        // With a count of 2, "3,8,15" gives 3 and 8 from the front, or 8 and 15 from the back,
        // still in list order.
        const QStringList parts = listParts(value);
        const int count = wholeCount(s.partCount);
        kill.requested = count;
        if (s.direction == PartDirection::First)
            pieces = parts.mid(0, count);
        else
            pieces = parts.mid(std::max<qsizetype>(0, parts.size() - count));
    } else if (!value.trimmed().isEmpty()) {
        pieces << value.trimmed();
    }

    if (s.takeCharacters) {
        // Positions run over the chosen parts joined without a separator: "12" and "07" form
        // "1207", where positions 2 to 3 give 2 and 0.
        const QString text = pieces.join(QString());
        const long long first = roundHalfEven(readLenient(s.firstPosition));
        const long long last = roundHalfEven(readLenient(s.lastPosition));
        // Counts the positions asked for, so 3 to 6 is 4 even when the text is shorter or holds
        // other characters than digits there.
        kill.requested = last >= first ? int(std::min<long long>(last - first + 1, 1000)) : 0;
        pieces.clear();
        for (long long k = std::max<long long>(first, 1); k <= last && k <= text.size(); ++k) {
            const QChar c = text[qsizetype(k - 1)];
            if (c.isDigit() && c.unicode() < 128) pieces << QString(c);
        }
    }

    QStringList shown;
    for (const QString& piece : pieces) {
        if (!hasLeadingNumber(piece)) continue;
        const QString text = replaced(normalised(piece, s), s);
        shown << text;
        // Read back from the text shown, so the number judged includes the replacement.
        kill.numbers.push_back(readLenient(text));
    }
    kill.shown = shown.join(u' ');
    return kill;
}

bool killMisses(KillType type, double x, const SharedState& state, int draw)
{
    switch (type) {
    case KillType::Blue:
        // A blue of 0 means no ball, and any number misses it.
        return !state.blue(draw) || x != state.blue(draw);
    case KillType::LastDigit: {
        const double digit = wholeModulo(x, 10);
        // A red of 0 is skipped, otherwise an empty field would match the last digit 0 of 10, 20
        // or 30.
        for (int p = 1; p <= 6; ++p)
            if (const int red = state.red(draw, p); red && wholeModulo(red, 10) == digit) return false;
        return true;
    }
    case KillType::Red:
    default:
        for (int p = 1; p <= 6; ++p)
            if (const int red = state.red(draw, p); red && red == x) return false;
        return true;
    }
}

}  // namespace xylp
