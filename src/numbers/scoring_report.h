// The score report: the score grid's rows, in the order they stand, as a text file under pf/ named
// after the coming draw.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace xylp {

struct SharedState;

// lottery_type_name, "第 ", the newest draw's number plus 1, " 期评分", ".txt" (cleaned for a file
// name).
QString scoreReportFileName(const SharedState& s);
QString scoreReportPath(const SharedState& s);

// The report's 37 lines from the grid's data rows (each the texts of columns 0..4): a title, a
// header, one line per row with every cell followed by 11 blanks when its value is below 10 (an
// empty cell too) and by 10 otherwise, an empty line and the closing line.
QStringList scoreReportLines(const SharedState& s, const std::vector<QStringList>& rows);

// Writes the report; false with *error naming the file and the cause (a missing pf/ included).
bool writeScoreReport(const SharedState& s, const std::vector<QStringList>& rows, QString* error = nullptr);

}  // namespace xylp
