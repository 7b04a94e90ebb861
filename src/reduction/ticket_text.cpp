/*
 * Builds ticket texts, takes them apart and tests them. Two readings stand side by side:
 * splitTicketText accepts whatever it gets and leaves gaps empty, while ticketLineProblem is
 * strict and returns the first fault it meets. BankerRule parses its box once in the constructor
 * and then answers either by comparing values or as a bit set.
 */
#include "reduction/ticket_text.h"

#include "core/conventions.h"

#include <cmath>

namespace xylp {

QString bluePartText(const std::vector<int>& blues)
{
    QString out;
    for (int b : blues) {
        if (!out.isEmpty()) out += u' ';
        out += twoDigit(b);
    }
    return out;
}

QString joinTicketText(const std::array<QString, kTicketReds>& reds, const QString& bluePart)
{
    QString out;
    out.reserve(24 + bluePart.size());
    for (int i = 0; i < kTicketReds; ++i) {
        if (i) out += u' ';
        out += reds[i];
    }
    out += QStringLiteral(" + ");
    out += bluePart;
    return out;
}

double TicketItems::redValue(int i) const
{
    return i >= 0 && i < kTicketReds ? readLenient(reds[i]) : 0.0;
}

TicketItems splitTicketText(const QString& text)
{
    TicketItems t;
    const qsizetype plus = text.indexOf(u'+');
    t.hasPlus = plus >= 0;
    const QString left = t.hasPlus ? text.left(plus) : text;
    const QStringList items = left.split(u' ');
    for (int i = 0; i < kTicketReds && i < items.size(); ++i) t.reds[i] = items[i];
    // Counts over all items, not just the six stored. The blank before "+" yields a trailing empty
    // item that must not count, so "01 07 12 19 25 33 + 03" gives 6.
    for (const QString& item : items)
        if (!item.isEmpty()) ++t.redItemCount;
    if (t.hasPlus) t.blue = text.mid(plus + 1).trimmed();
    return t;
}

namespace {

// A ball number as written in a ticket text file: one or two ASCII digits.
int ballNumber(const QString& item)
{
    // 0 means "no number", which works because balls start at 1; "00" ends up rejected the same
    // way.
    if (item.isEmpty() || item.size() > 2) return 0;
    int v = 0;
    for (QChar c : item) {
        if (c < u'0' || c > u'9') return 0;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// Checks items that must be distinct numbers 1..last; an empty text when they are.
QString ballsProblem(const QStringList& items, int last, const QString& colour)
{
    // Indexed by value with slot 0 unused, so "7" after "07" is found as a duplicate.
    std::vector<bool> seen(size_t(last) + 1, false);
    for (const QString& item : items) {
        const int v = ballNumber(item);
        if (v < 1 || v > last) {
            return QStringLiteral("%1号码\"%2\"不是01-%3之间的数").arg(colour, item).arg(last);
        }
        if (seen[size_t(v)]) return QStringLiteral("%1号码\"%2\"重复").arg(colour, item);
        seen[size_t(v)] = true;
    }
    return {};
}

}  // namespace

QString ticketLineProblem(const QString& line)
{
    const qsizetype plus = line.indexOf(u'+');
    if (plus < 0) return QStringLiteral("缺少\"+\"");
    if (line.indexOf(u'+', plus + 1) >= 0) return QStringLiteral("\"+\"多于一个");

    QString left = line.left(plus);
    // Drops only the one blank that belongs to " + "; a second one leaves an empty item, which is
    // refused below.
    if (left.endsWith(u' ')) left.chop(1);
    const QStringList reds = left.split(u' ');
    if (reds.size() != kTicketReds || reds.contains(QString()))
        return QStringLiteral("\"+\"前应是以单个空格分隔的6个红球号码");
    if (QString p = ballsProblem(reds, 33, QStringLiteral("红球")); !p.isEmpty()) return p;

    const QString right = line.mid(plus + 1).trimmed();
    if (right.isEmpty()) return {};
    const QStringList blues = right.split(u' ');
    if (blues.contains(QString())) return QStringLiteral("\"+\"后的蓝球号码应以单个空格分隔");
    return ballsProblem(blues, 16, QStringLiteral("蓝球"));
}

BankerRule::BankerRule(const QString& boxText) : applies_(!boxText.isEmpty())
{
    if (!applies_) return;
    for (const QString& item : boxText.split(u' ')) values_.push_back(readLenient(item));
}

bool BankerRule::passes(const std::array<double, kTicketReds>& numbers) const
{
    if (!applies_) return true;
    for (double v : values_) {
        bool found = false;
        for (double n : numbers) found = found || n == v;
        if (!found) return false;
    }
    return true;
}

// Without a rule the mask is 0 and the result true, as an empty set excludes no ticket. Items 1
// and 7 give bits 1 and 7, that is 130. After false the mask may be partly filled, so the result
// must be tested first.
bool BankerRule::asMask(unsigned long long* mask) const
{
    *mask = 0;
    if (!applies_) return true;
    for (double v : values_) {
        if (v < 1 || v > 33 || v != std::floor(v)) return false;
        *mask |= 1ull << int(v);
    }
    return true;
}

}  // namespace xylp
