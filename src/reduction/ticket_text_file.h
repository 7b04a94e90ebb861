// The ticket text file ("投注结果.txt"): one ticket text per line, GBK, CR LF, no header. The save
// writes the current ticket file into one; the import reads one back as a fresh TEMP.RND.
#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>

namespace xylp {

// The proposed file name: lottery type name (cleaned), the draw number at last_draw_index plus 1
// and "投注结果.txt", joined without separators.
QString proposedTicketFileName(const SharedState& state);

// Writes records 1..ticket_count of the current ticket file, one line each, replacing the file at
// path as a whole. False (with a message naming the file and the cause) when nothing was saved.
bool saveTicketTextFile(const SharedState& state, const QString& path, QString* error = nullptr);

struct TicketImportResult {
    bool imported = false;  // the file is the current ticket file now
    long long count = 0;    // tickets imported
    long long badLineCount = 0;
    QStringList badLines;   // the first malformed lines, "第<k>行：<why>"
    QString error;          // the file could not be read or the ticket file not written

    QString message() const;  // for the user; empty after a clean import
};

// Reads the file line by line; every non-blank line must be a ticket text (ticketLineProblem).
// When any line is not, nothing is imported and the current ticket file stays as it was.
TicketImportResult importTicketTextFile(SharedState& state, const QString& path);

}  // namespace xylp
