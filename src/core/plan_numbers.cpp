#include "core/plan_numbers.h"

#include "core/conventions.h"

#include <QVarLengthArray>
#include <algorithm>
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
int foldedWindow(const QString& text, qsizetype i)
{
    int v = 0;
    for (qsizetype k = i; k < i + 2 && k < text.size() && isDigit(text[k]); ++k) v = v * 10 + (text[k].unicode() - u'0');
    return v == 0 ? kPlanNumberSpace : (v - 1) % kPlanNumberSpace + 1;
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
    const QString& text = readLenient(digits) == 0 ? defaultDigits() : digits;
    const qsizetype length = text.size();
    const int visited = int(std::min<qsizetype>(length, kPlanNumberSpace));

    // The folded windows without repeats fill the first slots; the rest start empty (0).
    std::vector<int> places(size_t(length), 0);
    bool present[kPlanNumberSpace + 1] = {};
    size_t filled = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const int v = foldedWindow(text, i);
        if (present[v]) continue;
        present[v] = true;
        places[filled++] = v;
    }

    // Empty slots take the smallest number whose decimal text occurs nowhere in the texts of the
    // numbers already placed (so "12" counts 1 and 2 as present too).
    QString check;
    for (size_t k = 0; k < filled; ++k) check += QString::number(places[k]) + u',';
    for (int k = 0; k < visited; ++k) {
        if (places[size_t(k)] != 0) continue;
        for (int n = 1; n <= kPlanNumberSpace; ++n) {
            if (!check.contains(QString::number(n))) {
                places[size_t(k)] = n;
                check += QString::number(n) + u',';
                break;
            }
        }
    }

    const qsizetype wanted = std::min<qsizetype>(std::max(width, 0) / 2, length);
    QString out;
    out.reserve(wanted * 2);
    for (qsizetype k = 0; k < wanted; ++k) out += twoDigit(places[size_t(k)]);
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
    const int wanted = std::max(count, 0);
    const QString numbers = sjzl721(KillSame(KillDot(valueText)), 2 * wanted);
    std::vector<int> entries(size_t(wanted), 0);
    for (int k = 0; k < wanted && 2 * k + 1 < numbers.size(); ++k)
        entries[size_t(k)] = (numbers[2 * k].unicode() - u'0') * 10 + (numbers[2 * k + 1].unicode() - u'0');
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
