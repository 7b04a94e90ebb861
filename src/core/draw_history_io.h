// Export and import of the draw history in the form of the draw file, and the texts the
// data-management window shows of a draw.
#pragma once

#include "core/draw_loader.h"
#include "core/shared_state.h"

#include <QString>
#include <QStringList>

namespace xylp {

// Draw column d in the form of the draw file: "2008001 01 02 03 04 05 06 07".
QString drawFileLine(const SharedState& state, int draw);

// The draws first_draw_index..last_draw_index in the form of the draw file.
QStringList analysisWindowLines(const SharedState& state);

// Writes the analysis window's draws to path (CR LF, replacing the file safely). False with a
// message naming the file and the cause when it cannot be written.
bool exportAnalysisWindow(const SharedState& state, const QString& path, QString* error);

struct DrawImport {
    bool ok = false;
    QString error;        // why nothing was imported
    DrawLoadResult load;  // what was loaded when ok
};

// Loads another draw file into the draw table the way the draw file is loaded (countText as in
// loaddata; the game parameters stay). A file that cannot be read or holds a line that is not a
// draw changes nothing; the error names the file and the line.
DrawImport importDrawFile(SharedState& state, const QString& path, const QString& countText);

}  // namespace xylp
