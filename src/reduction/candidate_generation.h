// The three generators of candidate tickets. Each writes a fresh TEMP.RND in the ticket folder,
// record by record (memory stays flat however many tickets there are), and makes it the current
// ticket file when every record is written. When writing fails, the current file and the count
// stay as they were and the result says why.
#pragma once

#include "core/shared_state.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace xylp {

// Where a generator reports its progress (a progress bar in the window).
struct GenerationProgress {
    std::function<void(int minimum, int maximum)> setRange;
    std::function<void(int value)> setValue;

    void range(int minimum, int maximum) const
    {
        if (setRange) setRange(minimum, maximum);
    }
    void value(int v) const
    {
        if (setValue) setValue(v);
    }
};

struct GenerationResult {
    bool replaced = false;  // the new TEMP.RND is the current ticket file
    long long count = 0;    // records written
    long long refused = 0;  // texts too long for a record: not written, not counted
    QString error;          // why the generation failed or ended early (names the file and cause)

    // What the user should be told besides the normal end message; empty when nothing.
    QString message() const;
};

// Every 6-combination of the chosen reds (ascending, lexicographic order) with all chosen blues;
// while the banker box is not empty only combinations holding every banker pass. Reds and blues
// are the ticked numbers (reds 1..33, blues 1..16); they are sorted and taken once each.
// Progress runs from 0 to the number of reds, one step per value of the first red.
GenerationResult generateFromPads(SharedState& state, std::vector<int> reds, std::vector<int> blues,
                                  const QString& bankerText, const GenerationProgress& progress = {});

// One item from each of the six position lists (each list split at single blanks, items kept as
// typed), in list order, outermost first; combinations whose values do not rise strictly, or with
// an item reading 0, are skipped; while the banker box is not empty the banker rule applies. The
// blue part is blueText trimmed, as typed. Progress runs over the item indexes of the first list.
GenerationResult generateFromPositions(SharedState& state, const std::array<QString, 6>& positions,
                                       const QString& blueText, const QString& bankerText,
                                       const GenerationProgress& progress = {});

// The lines of the wheel table MATRIX/S6/C<n>S<x>E<y>.db (n chosen reds, x and y the texts of the
// two wheel boxes) applied to the chosen reds, each with all chosen blues, in table order. A
// missing or unreadable table ends at once with an empty current ticket file and a message.
GenerationResult generateFromWheel(SharedState& state, std::vector<int> reds, std::vector<int> blues,
                                   const QString& bankerText, const QString& hitText,
                                   const QString& keepText);

// Sorted, each once, kept within first..last.
std::vector<int> chosenNumbers(std::vector<int> numbers, int first, int last);

// Finishes a generation: commits the writer and makes the file current, or records the failure.
class TicketFileWriter;
GenerationResult finishGeneration(SharedState& state, TicketFileWriter& writer);
// The result of a generation whose file could not be started.
GenerationResult openFailed(const TicketFileWriter& writer);

}  // namespace xylp
