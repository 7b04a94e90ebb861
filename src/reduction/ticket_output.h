// The outputs of the current tickets: a text report tzh/Temp_data.txt and a spreadsheet in the
// program's temp/ folder. Both count tickets the way the prize check does: a record with k >= 1
// blue numbers is k tickets, a record without blue one, 2 元 a ticket.
#pragma once

#include "core/shared_state.h"
#include "reduction/candidate_generation.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace xylp {

constexpr int kTicketPrice = 2;

// The draw number after the one at last_draw_index, as a plain number (no change of year).
QString nextDrawNumber(const SharedState& state);

// The tickets of records 1..count of a ticket file (see above); -1 when the file cannot be read.
long long countTicketsInFile(const QString& path, long long count);

struct TicketOutputResult {
    bool written = false;
    bool empty = false;  // no records: the text report is an empty file
    QString path;
    QString error;       // names the file and the cause when nothing was written
};

// Both outputs give their production time (产生时间) in the Chinese form whatever the language of
// the system ("2026/12/15 06:33:30").
struct TextReportOptions {
    int gap = 5;       // blanks after each ticket (after the one that always follows it)
    int perLine = 1;   // tickets on one line
    std::vector<int> tickedReds;  // the red pad's ticked numbers
    QDateTime when;
};

// tzh/Temp_data.txt of the program folder from the current ticket file.
QString ticketTextReportPath(const SharedState& state);
TicketOutputResult writeTicketTextReport(const SharedState& state, const TextReportOptions& options,
                                         const GenerationProgress& progress = {});

struct SpreadsheetOptions {
    QDateTime when;
    // Rows of one sheet; a longer list continues on sheets "<next draw number>(2)", "(3)" ...,
    // each beginning with the header row. Tests lower it.
    long long rowsPerSheet = 1048576;
};

// temp/<lottery type name><next draw number>投注结果.xlsx of the program folder, the name cleaned as a
// whole (an empty lottery type name is left out).
QString ticketSpreadsheetPath(const SharedState& state);
TicketOutputResult writeTicketSpreadsheet(const SharedState& state, const SpreadsheetOptions& options,
                                          const GenerationProgress& progress = {});

}  // namespace xylp
