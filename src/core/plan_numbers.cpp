#include "core/plan_numbers.h"

#include "core/conventions.h"

#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cmath>

namespace xylp {

namespace {

// The digit text used when the value's digits read as 0: every red number in order.
const QString& defaultDigits()
{
    static const QString text = [] {
        QString t;
        for (int n = 1; n <= kPlanNumberSpace; ++n) t += twoDigit(n);
        return t;
    }();
    return text;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The window of up to two characters at position i read as the value of its leading digits,
// folded into 1..33 (0 gives 33).
int foldedWindow(QStringView text, qsizetype i)
{
    int v = 0;
    for (qsizetype k = i; k < i + 2 && k < text.size() && isDigit(text[k]); ++k) v = v * 10 + (text[k].unicode() - u'0');
    return v == 0 ? kPlanNumberSpace : (v - 1) % kPlanNumberSpace + 1;
}

// Whether the text reads as 0 from its beginning (digit texts are checked without a number parse).
bool readsAsZero(QStringView text)
{
    bool digitsOnly = true;
    for (QChar c : text) {
        if (!isDigit(c)) {
            digitsOnly = false;
            break;
        }
        if (c != u'0') return false;
    }
    return digitsOnly || readLenient(text.toString()) == 0;
}

// The first `wanted` slots of sjzl721 (0 for a slot with no number); the count of slots there are,
// min(wanted, length of the digit text), is returned.
int deriveSlots(QStringView digits, int wanted, int* out)
{
    const QStringView text = readsAsZero(digits) ? QStringView(defaultDigits()) : digits;
    const int length = int(std::min<qsizetype>(text.size(), INT_MAX));
    const int visited = std::min(length, kPlanNumberSpace);
    const int given = std::clamp(wanted, 0, length);

    // The folded windows without repeats fill the first slots. At most 33 values can be kept.
    int kept[kPlanNumberSpace];
    int filled = 0;
    bool present[kPlanNumberSpace + 1] = {};
    for (int i = 0; i < length && filled < kPlanNumberSpace; ++i) {
        const int v = foldedWindow(text, i);
        if (present[v]) continue;
        present[v] = true;
        kept[filled++] = v;
    }

    // Empty slots take the smallest number whose decimal text occurs nowhere in the texts of the
    // numbers already placed, written one after another with "," between: a one-digit number is
    // present when some placed number holds its digit, a two-digit one only when it was placed.
    bool digitSeen[10] = {};
    auto place = [&](int v) {
        present[v] = true;
        digitSeen[v % 10] = true;
        if (v >= 10) digitSeen[v / 10] = true;
    };
    for (int k = 0; k < filled; ++k) place(kept[k]);
    for (int k = filled; k < visited; ++k) {
        int n = 1;
        while (n <= kPlanNumberSpace && (n < 10 ? digitSeen[n] : present[n])) ++n;
        if (n > kPlanNumberSpace) break;  // every number is present: the remaining slots stay empty
        kept[k] = n;
        place(n);
        filled = k + 1;
    }
    for (int k = 0; k < given; ++k) out[k] = k < filled ? kept[k] : 0;
    return given;
}

}  // namespace

QString KillDot(const QString& text)
{
    QString out = text;
    out.remove(u'.');
    return out;
}

QString KillSame(const QString& text)
{
    QString out;
    out.reserve(text.size());
    QVarLengthArray<QStringView, 32> kept;
    const QStringView all(text);
    for (qsizetype i = 0; i < all.size(); i += 2) {
        const QStringView piece = all.mid(i, 2);
        if (std::find(kept.begin(), kept.end(), piece) != kept.end()) continue;
        kept.push_back(piece);
        out += piece;
    }
    return out;
}

QString sjzl721(const QString& digits, int width)
{
    QVarLengthArray<int, 64> slotValues(std::clamp<qsizetype>(std::max(width, 0) / 2, 0, digits.size() + 66));
    const int given = deriveSlots(digits, int(slotValues.size()), slotValues.data());
    QString out;
    out.reserve(given * 2);
    for (int k = 0; k < given; ++k) out += twoDigit(slotValues[k]);
    return out;
}

void NUMBERSORT(std::vector<int>& numbers, QStringView order)
{
    if (order.compare(u"up", Qt::CaseInsensitive) == 0) std::sort(numbers.begin(), numbers.end());
}

QString planValueText(double value)
{
    const QString plain = plainText(std::fabs(value));
    const qsizetype e = plain.indexOf(u'E');
    if (e < 0) return plain;
    // Mantissa digits with the point moved by the exponent.
    QString mantissa = plain.left(e);
    const int exponent = plain.mid(e + 1).toInt();
    qsizetype point = mantissa.indexOf(u'.');
    if (point < 0) point = mantissa.size();
    mantissa.remove(u'.');
    const qsizetype newPoint = point + exponent;
    if (newPoint >= mantissa.size()) return mantissa + QString(newPoint - mantissa.size(), u'0');
    if (newPoint <= 0) return QStringLiteral("0.") + QString(-newPoint, u'0') + mantissa;
    return mantissa.left(newPoint) + u'.' + mantissa.mid(newPoint);
}

std::vector<int> planEntries(const QString& valueText, int count)
{
    // KillDot and KillSame on a small buffer, then the slots straight from the digits.
    QVarLengthArray<char16_t, 64> noDots;
    for (QChar c : valueText)
        if (c != u'.') noDots.push_back(c.unicode());
    QVarLengthArray<char16_t, 64> digits;
    for (qsizetype i = 0; i < noDots.size(); i += 2) {
        const qsizetype len = std::min<qsizetype>(2, noDots.size() - i);
        bool seen = false;
        for (qsizetype j = 0; j < i && !seen; j += 2)
            seen = std::min<qsizetype>(2, noDots.size() - j) == len && noDots[j] == noDots[i] &&
                   (len == 1 || noDots[j + 1] == noDots[i + 1]);
        if (seen) continue;
        for (qsizetype k = 0; k < len; ++k) digits.push_back(noDots[i + k]);
    }
    std::vector<int> entries(size_t(std::max(count, 0)), 0);
    deriveSlots(QStringView(digits.data(), digits.size()), int(entries.size()), entries.data());
    return entries;
}

QString planEntriesText(std::vector<int> entries)
{
    NUMBERSORT(entries, u"up");
    QString out;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k) out += u' ';
        out += twoDigit(entries[k]);
    }
    return out;
}

}  // namespace xylp
