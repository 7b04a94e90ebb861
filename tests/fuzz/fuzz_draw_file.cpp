// Fuzz target: any bytes as a draw file (read as the loader reads one, following a byte-order mark).
// The check and the loader must not crash or read outside the table; the loader keeps at most N - 1
// draws and says of each whether it is a draw; a file the check accepts loads as real draws
// (reds 1-33 distinct, blue 1-16, draw numbers rising) whose export passes the check again and
// loads back to the same table.
#include "core/draw_history_check.h"
#include "core/draw_history_io.h"
#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "platform/text_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

void requireRealDraws(const xylp::SharedState& s)
{
    double previous = -1;
    for (int d = 1; d <= s.draw_count; ++d) {
        bool seen[34] = {};
        for (int f = 1; f <= 6; ++f) {
            const int red = s.draw_table.number(f, d);
            require(red >= 1 && red <= 33 && !seen[red]);
            seen[red] = true;
        }
        const int blue = s.draw_table.number(7, d);
        require(blue >= 1 && blue <= 16);
        require(s.draw_table.value(0, d) > previous);
        previous = s.draw_table.value(0, d);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines =
        xylp::TextFile::splitLines(xylp::TextFile::decodeFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    for (const QString& line : lines) require(xylp::isDrawLine(line) == xylp::drawLineProblem(line).isEmpty());
    const xylp::DrawHistoryCheck check = xylp::checkDrawHistory(lines);

    for (const char* count : {"500", "3", "0", "x"}) {
        xylp::SharedState s;
        const xylp::DrawLoadResult r = xylp::loadDrawLines(s, lines, QString::fromLatin1(count));
        require(s.draw_count >= 0 && s.draw_count <= r.linesInFile && s.draw_count <= 499);
        require(s.last_draw_index == s.draw_count && s.first_draw_index == 1);
        require(r.newestBoxes.size() == 9);
        require(r.lineProblems.size() == s.draw_count);
        for (int d = 0; d <= s.draw_count + 1; ++d) (void)xylp::drawBallsText(s, d, xylp::BallsText::ListPlusBlue);
        if (!check.ok) continue;
        requireRealDraws(s);
        for (const QString& problem : r.lineProblems) require(problem.isEmpty());
        const QStringList exported = xylp::analysisWindowLines(s);
        require(s.draw_count == 0 || xylp::checkDrawHistory(exported).ok);
        xylp::SharedState again;
        xylp::loadDrawLines(again, exported, QString::fromLatin1(count));
        require(again.draw_count == s.draw_count);
        for (int d = 1; d <= s.draw_count; ++d)
            for (int f = 0; f < xylp::DrawTable::kFields; ++f) require(again.draw_table.value(f, d) == s.draw_table.value(f, d));
    }
    return 0;
}
