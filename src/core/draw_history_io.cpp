/*
 * Turns draw columns back into draw-file lines for export, and on import replaces the draw table
 * only after the whole file has passed the check.
 */
#include "core/draw_history_io.h"

#include "core/draw_history_check.h"
#include "platform/conventions.h"
#include "platform/text_file.h"


namespace xylp {

QString drawFileLine(const SharedState& s, int draw)
{
    return plainText(s.draw_table.value(0, draw)) + u' ' + drawBallsText(s, draw, BallsText::FileLine);
}

QStringList analysisWindowLines(const SharedState& s)
{
    QStringList lines;
    // Column 0 holds no draw, so a window of 0..3 gives the lines of draws 1, 2 and 3.
    for (int d = std::max(s.first_draw_index, 1); d <= s.last_draw_index; ++d) lines << drawFileLine(s, d);
    return lines;
}

bool exportAnalysisWindow(const SharedState& s, const QString& path, QString* error)
{
    return TextFile::writeLines(path, analysisWindowLines(s), error);
}

DrawImport importDrawFile(SharedState& s, const QString& path, const QString& countText)
{
    DrawImport result;
    QStringList lines;
    if (!TextFile::readLines(path, &lines, &result.error)) return result;
    // Loading discards the old table, so the check must come first: a rejected file then leaves
    // the state untouched.
    const DrawHistoryCheck check = checkDrawHistory(lines);
    if (!check.ok) {
        result.error = shownPath(path) + QStringLiteral("：") + check.reason;
        return result;
    }
    result.load = loadDrawLines(s, lines, countText);
    result.load.fileRead = true;
    result.ok = true;
    return result;
}

}  // namespace xylp
