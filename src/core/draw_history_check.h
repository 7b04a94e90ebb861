// The check of a draw history that comes from outside (a download, an imported file): every line
// must be a draw, in the form of the draw file, oldest first.
#pragma once

#include <QString>
#include <QStringList>

namespace xylp {

struct DrawHistoryCheck {
    bool ok = false;
    int draws = 0;     // draw lines counted up to the first problem (blank lines are not draws)
    int badLine = 0;   // 1-based number of the line at fault, 0 when none or the whole text
    QString reason;    // what is wrong, for the user ("第3行：红球34超出1-33")
};

// Why one line is not a draw, or "" when it is one: after trimming, a seven-digit draw number (the
// year and the number within it, so no leading zero), six
// distinct reds 1-33 and a blue 1-16, each of one or two digits, separated by single blanks.
QString drawLineProblem(QStringView line);
// Whether drawLineProblem finds nothing in the line, told without building a message: the test for
// every line of a long file.
bool isDrawLine(QStringView line);

// A line's problem as the user reads it: "第3行：" and the problem.
QString numberedProblem(int lineNo, const QString& problem);

// Why a draw is out of order: its draw number is not above that of the draw before it.
QString notAfterProblem(const QString& number, const QString& previous);

// Judges the lines of a draw history in their order: a line is a draw when drawLineProblem finds
// nothing in it and its draw number comes after that of the last draw judged before it (so a
// repeated or an older draw is not one). Blank lines are to be skipped, not judged.
class DrawLineJudge {
public:
    // "" when the line is a draw, else why not ("红球34超出1-33").
    QString problem(const QString& line);

private:
    qint64 previous_ = -1;
    QString previousText_;
};

// Every non-blank line is a draw, the draw numbers rise from line to line, and there is at least
// one draw.
DrawHistoryCheck checkDrawHistory(const QStringList& lines);

// The number of draws a history holds, whatever the order of its lines: every line that
// drawLineProblem finds nothing in counts once, a line that repeats an earlier one's draw (the same
// draw number and balls) does not, and neither does a comment or a bad line. So one mistyped draw
// number, or a file kept newest first, never makes a long history count as a short one.
int countDraws(const QStringList& lines);

}  // namespace xylp
