#include "core/draw_history_check.h"

#include "core/draw_loader.h"

#include <QSet>
#include <array>

namespace xylp {

namespace {

bool allDigits(QStringView text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A field as the user sees it in a message: quoted and cut short.
QString quoted(QStringView field)
{
    const QString shown = field.size() > 20 ? field.left(20).toString() + QStringLiteral("…") : field.toString();
    return QStringLiteral("“") + shown + QStringLiteral("”");
}

// A ball field of one or two digits within low..high; "" when it is one, else the problem.
QString ballProblem(QStringView field, const QString& colour, int low, int high, int* value)
{
    if (!allDigits(field) || field.size() > 2) return colour + quoted(field) + QStringLiteral("不是号码");
    *value = 0;
    for (const QChar c : field) *value = *value * 10 + (c.unicode() - u'0');  // (digits only, see above)
    if (*value < low || *value > high)
        return colour + QString::number(*value) + QStringLiteral("超出%1-%2").arg(low).arg(high);
    return {};
}

}  // namespace

bool isDrawLine(QStringView line)
{
    line = line.trimmed();
    const QChar* at = line.data();
    const QChar* const end = at + line.size();
    // The digits from here (at most `most` of them, none taken past that), as a number; false when
    // there are none or more than `most`.
    const auto number = [&](int most, qint64* value) {
        int count = 0;
        for (*value = 0; at != end && at->unicode() >= u'0' && at->unicode() <= u'9'; ++at) {
            if (++count > most) return false;
            *value = *value * 10 + (at->unicode() - u'0');
        }
        return count > 0;
    };
    qint64 value = 0;
    if (at == end || *at == u'0' || !number(7, &value) || value < 1000000) return false;
    quint64 reds = 0;
    for (int field = 1; field <= 7; ++field) {
        if (at == end || *at != u' ') return false;
        ++at;
        if (!number(2, &value)) return false;
        if (field == 7) return value >= 1 && value <= 16 && at == end;
        if (value < 1 || value > 33 || ((reds >> value) & 1)) return false;
        reds |= quint64(1) << value;
    }
    return false;
}

QString drawLineProblem(QStringView line)
{
    // The fields as splitDrawLine gives them, read in place. (isDrawLine tells the same apart on its
    // own, so that each checks the other in the tests.)
    line = line.trimmed();
    std::array<QStringView, 8> fields;
    size_t count = 0;
    for (qsizetype start = 0;; ++count) {
        const qsizetype blank = line.indexOf(u' ', start);
        if (count == fields.size()) {
            count = fields.size() + 1;  // one field too many is enough to know
            break;
        }
        fields[count] = blank < 0 ? line.mid(start) : line.mid(start, blank - start);
        if (blank < 0) {
            ++count;
            break;
        }
        start = blank + 1;
    }
    if (count != fields.size())
        return QStringLiteral("应为期号、6个红球和1个蓝球，以单个空格分隔");
    // The year and the three-digit number within it.
    if (!allDigits(fields[0]) || fields[0].size() != 7 || fields[0].startsWith(u'0'))
        return QStringLiteral("期号") + quoted(fields[0]) + QStringLiteral("不是年份和3位期数组成的7位数字");
    std::array<bool, 34> seen{};
    for (size_t f = 1; f <= 6; ++f) {
        int red = 0;
        const QString problem = ballProblem(fields[f], QStringLiteral("红球"), 1, 33, &red);
        if (!problem.isEmpty()) return problem;
        if (seen[size_t(red)]) return QStringLiteral("红球%1重复").arg(red);
        seen[size_t(red)] = true;
    }
    int blue = 0;
    return ballProblem(fields[7], QStringLiteral("蓝球"), 1, 16, &blue);
}

QString numberedProblem(int lineNo, const QString& problem)
{
    return QStringLiteral("第%1行：").arg(lineNo) + problem;
}

QString DrawLineJudge::problem(const QString& line)
{
    const QString problem = drawLineProblem(line);
    if (!problem.isEmpty()) return problem;
    const QString number = splitDrawLine(line).first();
    if (number.toLongLong() <= previous_)
        return notAfterProblem(number, previousText_);
    previous_ = number.toLongLong();
    previousText_ = number;
    return {};
}

QString notAfterProblem(const QString& number, const QString& previous)
{
    return QStringLiteral("期号%1不在上一期%2之后").arg(number, previous);
}

DrawHistoryCheck checkDrawHistory(const QStringList& lines)
{
    DrawHistoryCheck check;
    DrawLineJudge judge;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        const QString problem = judge.problem(lines[i]);
        if (!problem.isEmpty()) {
            check.badLine = int(i) + 1;
            check.reason = numberedProblem(check.badLine, problem);
            return check;
        }
        ++check.draws;
    }
    if (check.draws == 0) {
        check.reason = QStringLiteral("没有开奖数据");
        return check;
    }
    check.ok = true;
    return check;
}

int countDraws(const QStringList& lines)
{
    // A draw is known by its values: "2008001 01 02 03 04 05 06 07" and "2008001 1 2 3 4 5 6 7"
    // are the same draw.
    QSet<QString> seen;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty() || !drawLineProblem(line).isEmpty()) continue;
        QStringList values;
        for (const QString& field : splitDrawLine(line)) values << QString::number(field.toInt());
        seen.insert(values.join(u' '));
    }
    return int(seen.size());
}

}  // namespace xylp
