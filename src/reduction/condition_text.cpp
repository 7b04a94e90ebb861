/*
 * Builds and takes apart the condition texts, in which ";" closes an item. The item builders leave
 * that ";" out; joinConditionText adds it, and splitConditionText undoes the join as long as no
 * item is empty or holds a ";" itself. The file functions keep such a joined text as one line.
 */
#include "reduction/condition_text.h"

#include "core/conventions.h"
#include "platform/text_file.h"

#include <algorithm>

namespace xylp {

QStringList splitPieces(const QString& text, QChar separator)
{
    // QString::split would give one empty piece for an empty text, and a caller would count it as
    // an entry.
    if (text.isEmpty()) return {};
    return text.split(separator);
}

QStringList splitConditionText(const QString& text)
{
    return text.split(u';', Qt::SkipEmptyParts);
}

QString joinConditionText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) text += line + u';';
    return text;
}

bool readConditionListFile(const QString& path, QString* firstLine, QString* error)
{
    QStringList lines;
    // On failure *firstLine keeps its old value; lines after the first are ignored.
    if (!TextFile::readLines(path, &lines, error)) return false;
    *firstLine = lines.isEmpty() ? QString() : lines.first();
    return true;
}

bool writeConditionListFile(const QString& path, const QStringList& lines, QString* error)
{
    return TextFile::writeLines(path, {joinConditionText(lines)}, error);
}

QString countItem(const QStringList& captions, const QString& lower, const QString& upper)
{
    return captions.join(u' ') + u':' + lower + u'-' + upper;
}

QString generateRestrainItem(bool generate, const QStringList& captions)
{
    return (generate ? QStringLiteral("S|") : QStringLiteral("K|")) + captions.join(u' ');
}

QString bankerText(std::vector<int> numbers)
{
    // Sorts the function's own copy, so the caller's order stays; duplicates are kept.
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (int n : numbers) parts << twoDigit(n);
    return parts.join(u' ');
}

QString numberRun(int from, int to, QChar separator, bool trailing)
{
    QString text;
    for (int n = from; n <= to; ++n) {
        // From 1 to 3 this gives "1,2,3", with trailing "1,2,3,"; from > to gives an empty text.
        if (!trailing && n > from) text += separator;
        text += QString::number(n);
        if (trailing) text += separator;
    }
    return text;
}

namespace {
QString markOf(bool keep) { return keep ? QStringLiteral("B>") : QStringLiteral("C>"); }
}  // namespace

QString sumFeatureItem(bool keep, const QString& name, const std::vector<bool>& mask, int lowest, int highest)
{
    QString flags;
    for (bool on : mask) flags += on ? u'Y' : u'n';
    return markOf(keep) + name + u'|' + flags + u':' + numberRun(lowest, highest, u',', false);
}

QString distanceItem(bool keep, int p1, int p2, int lowest, int highest)
{
    QString mask = QStringLiteral("nnnnnn");
    // Positions 2 and 5 give "nYnnYn"; a position outside 1..6 marks nothing, and p1 == p2 marks
    // one letter.
    for (int p : {p1, p2})
        if (p >= 1 && p <= 6) mask[p - 1] = u'Y';
    return markOf(keep) + mask + u'|' + numberRun(lowest, highest, u',', true);
}

QString positionalItem(bool keep, const std::vector<std::optional<QString>>& lists)
{
    QString header, groups;
    for (size_t k = 0; k < lists.size(); ++k) {
        // An empty but present list still counts as chosen: its digit enters the header and its
        // group is just "/".
        if (lists[k]) header += QString::number(k + 1);
        groups += lists[k].value_or(QStringLiteral("*")) + u'/';
    }
    return markOf(keep) + header + QStringLiteral("位定位号码|") + groups;
}

}  // namespace xylp
