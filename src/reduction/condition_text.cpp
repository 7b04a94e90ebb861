#include "reduction/condition_text.h"

#include "core/conventions.h"
#include "platform/text_file.h"

#include <algorithm>

namespace xylp {

QStringList splitPieces(const QString& text, QChar separator)
{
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
    std::sort(numbers.begin(), numbers.end());
    QStringList parts;
    for (int n : numbers) parts << twoDigit(n);
    return parts.join(u' ');
}

}  // namespace xylp
