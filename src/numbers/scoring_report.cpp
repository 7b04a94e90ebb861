/*
 * Turns the score grid's rows into a text report and saves it under pf/. The file name and the
 * title both take the coming draw's number from one helper, so they agree. Saving checks the
 * folder first, then builds the lines and writes them.
 */
#include "numbers/scoring_report.h"

#include "core/conventions.h"
#include "core/shared_state.h"
#include "platform/text_file.h"

#include <QDir>

namespace xylp {

namespace {
QString comingDrawNumber(const SharedState& s)
{
    // Row 0 of the draw table holds the draw numbers; the coming draw is the newest one plus 1.
    return plainText(s.draw_table.value(0, s.last_draw_index) + 1);
}
}  // namespace

QString scoreReportFileName(const SharedState& s)
{
    return cleanFileName(s.lottery_type_name + QStringLiteral("第 ") + comingDrawNumber(s) + QStringLiteral(" 期评分") +
                         QStringLiteral(".txt"));
}

QString scoreReportPath(const SharedState& s) { return s.path(QStringLiteral("pf/") + scoreReportFileName(s)); }

QStringList scoreReportLines(const SharedState& s, const std::vector<QStringList>& rows)
{
    QStringList lines;
    lines << QStringLiteral("《") + kProductTitle + QStringLiteral("》第") + comingDrawNumber(s) +
                 QStringLiteral("期红球号码评分") + QString(10, u' ');
    lines << QStringLiteral("位置") + QString(8, u' ') + QStringLiteral("数字") + QString(7, u' ') + QStringLiteral("分数") +
                 QString(6, u' ') + QStringLiteral("遗漏值") + QString(6, u' ') + QStringLiteral("尾 数");
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < 5; ++c) {
            // A row with fewer than five cells is filled up with empty ones, so every line has
            // five columns.
            const QString cell = c < row.size() ? row[c] : QString();
            // The extra blank makes up for the missing digit: "7" with 11 blanks and "12" with 10
            // both take 12 characters.
            line += cell + QString(readLenient(cell) < 10 ? 11 : 10, u' ');
        }
        lines << line;
    }
    lines << QString();
    lines << QStringLiteral("以上分析结果由《") + kProductTitle + QStringLiteral("》软件提供");
    return lines;
}

bool writeScoreReport(const SharedState& s, const std::vector<QStringList>& rows, QString* error)
{
    const QString path = scoreReportPath(s);
    // A missing folder is reported with its own message and is not created.
    if (!QDir(s.path(QStringLiteral("pf"))).exists()) {
        if (error)
            *error = QStringLiteral("无法保存 ") + shownPath(path) + QStringLiteral("：文件夹不存在");
        return false;
    }
    QString cause;
    if (TextFile::writeLines(path, scoreReportLines(s, rows), &cause)) return true;
    if (error) *error = cause;
    return false;
}

}  // namespace xylp
