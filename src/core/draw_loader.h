// Loading the draw history (data/data_ssq.txt) into the shared draw table.
#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>

namespace xylp {

struct DrawLoadResult {
    bool fileRead = false;   // false when the draw file is missing or unreadable
    QString error;           // why, when it was not read
    int linesInFile = 0;     // draw lines (blank lines are not draws)
    QStringList newestBoxes; // the newest-draw boxes: year, number in year, six reds, blue
    // Per loaded draw column d at index d - 1: "" when its line is a draw as it stands, else the
    // line's number in the file and why it is none ("第7行：..."): a line that is not a draw
    // (drawLineProblem), and the line firstFall names.
    QStringList lineProblems;
    // The first line of those read whose draw number is not above that of the draw line before it
    // (a file written newest first), its number in the file and why
    // ("第2行：期号2025073不在上一期2025074之后"); "" when the draws rise throughout.
    QString firstFall;
};

QString drawFilePath(const SharedState& state);

// Reads the draw file, in one pass, keeping the newest N - 1 draw lines (every line when the file
// is shorter), N being the leading number of countText ("500" keeps 499). Rebuilds the draw table,
// resets the analysis window to every loaded draw, sets the game parameters and allocates the
// per-draw arrays, and sets state.draw_file_problem (drawFileProblem). A missing file gives an
// empty history.
DrawLoadResult loaddata(SharedState& state, const QString& countText);

// What keeps the draw file from giving a history, naming the file: it is missing, is not a file
// (both known from the file system, without reading it), cannot be read or holds no draw line; or
// what makes the history it gives run the wrong way: its draw numbers fall (a file written newest
// first), named by the first line whose draw is not after the draw before it. "" when it holds at
// least one line that is not blank and its draws rise. load is what loaddata read from the file.
QString drawFileProblem(const SharedState& state, const DrawLoadResult& load);

// Loads the lines of a draw file the way loaddata loads the draw file, leaving the game parameters
// as they are (the import of another file). fileRead is left false: the caller read the lines.
DrawLoadResult loadDrawLines(SharedState& state, const QStringList& lines, const QString& countText);

// Splits one line of the draw file into the eight fields (at single blanks, after trimming).
QStringList splitDrawLine(const QString& line);

// The newest-draw box texts of draw column d: year, number in year, reds, blue ("7", not "07").
QStringList newestDrawBoxes(const SharedState& state, int draw);

// Captions that follow the draw at last_draw_index.
QString dataWindowCaption(const SharedState& state);
QString mainWindowCaption(const SharedState& state);

}  // namespace xylp
