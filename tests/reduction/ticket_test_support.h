// Helpers of the reduction tests: a shared state over a temporary program folder and readers of
// the current ticket file.
#pragma once

#include "core/shared_state.h"
#include "reduction/ticket_file.h"
#include "support/temp_program.h"

#include <QStringList>
#include <vector>

namespace xylp::test {

struct TicketFixture {
    TempProgramFolder folder;
    SharedState state;
    TicketFixture() { state.program_folder = folder.path(); }
};

// The numbers first..last.
inline std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

// Every record 1..ticket_count of the current ticket file.
inline QStringList currentTickets(const SharedState& state)
{
    QStringList out;
    TicketFileReader r;
    if (!r.openCurrent(state)) return out;
    for (long long n = 1; n <= state.ticket_count; ++n) out << r.record(n);
    return out;
}

// Makes a TEMP.RND of the given texts, in order, the current ticket file.
inline void makeCurrentTickets(SharedState& state, const QStringList& texts)
{
    TicketFileWriter writer(tempTicketFilePath(state));
    writer.open();
    for (const QString& text : texts) writer.appendText(text);
    writer.commit();
    setCurrentTicketFile(state, writer.targetPath(), writer.count());
}

}  // namespace xylp::test
