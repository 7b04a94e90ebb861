// Fuzz target: any file imported as a ticket text file. The import must not crash; when it takes
// the file, every record it wrote is a well-formed ticket and the count equals the records in the
// file; when it refuses the file, the current ticket file and count stay as they were.
#include "core/shared_state.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_text.h"
#include "reduction/ticket_text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString input = dir.path() + QStringLiteral("/input.txt");
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    xylp::SharedState state;
    state.program_folder = dir.path();
    state.ticket_file_path = QStringLiteral("previous");
    state.ticket_count = 3;

    const xylp::TicketImportResult r = xylp::importTicketTextFile(state, input);
    if (!r.imported) {
        if (state.ticket_count != 3 || state.ticket_file_path != QStringLiteral("previous")) std::abort();
        if (r.message().isEmpty()) std::abort();
        return 0;
    }
    xylp::TicketFileReader reader;
    if (!reader.openCurrent(state) || reader.recordsInFile() != state.ticket_count) std::abort();
    for (long long n = 1; n <= state.ticket_count; ++n) {
        const QString text = reader.record(n);
        if (!xylp::ticketLineProblem(text).isEmpty()) std::abort();
        const xylp::TicketItems items = xylp::splitTicketText(text);
        if (!items.hasPlus || items.redItemCount != 6) std::abort();
        for (int i = 0; i < 6; ++i)
            if (items.redValue(i) < 1 || items.redValue(i) > 33) std::abort();
    }
    return 0;
}
