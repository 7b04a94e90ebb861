/*
 * Writes a ticket file by laying a stored wheel table over the chosen reds. The table is looked up
 * by the count of reds and the two box values; applyWheel() then gives tickets that must pass the
 * banker rule before being appended with the blue part. The writer is opened first, so a missing
 * table still ends through finishGeneration(), with no tickets written.
 */
#include "reduction/candidate_generation.h"

#include "core/conventions.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_text.h"
#include "reduction/wheel_table.h"

namespace xylp {

namespace {
// The whole number a wheel box shows, or 0 when it shows none.
int wheelBoxValue(const QString& text)
{
    // Fractions are refused by comparing with the truncated value: 5.5 becomes 5 and yields 0.
    const auto v = readStrict(text.trimmed());
    return v && *v == double(int(*v)) ? int(*v) : 0;
}
}  // namespace

GenerationResult generateFromWheel(SharedState& state, std::vector<int> reds, std::vector<int> blues,
                                   const QString& bankerText, const QString& hitText,
                                   const QString& keepText)
{
    reds = chosenNumbers(std::move(reds), 1, 33);
    blues = chosenNumbers(std::move(blues), 1, 16);
    const int n = int(reds.size());
    TicketFileWriter w(tempTicketFilePath(state));
    if (!w.open()) return openFailed(w);

    const QString table = wheelTablePath(ticketFolder(state), n, wheelBoxValue(hitText),
                                         wheelBoxValue(keepText));
    QString why;
    const auto tickets = readWheelTable(table, n, &why);
    if (!tickets) {
        // No table for this choice: the current file becomes an empty one.
        GenerationResult r = finishGeneration(state, w);
        // An error from finishing takes precedence over the missing table.
        if (r.error.isEmpty()) {
            r.error = QStringLiteral("没有可用的旋转矩阵（已选红球%1个，中%2保%3）：%4")
                          .arg(n)
                          .arg(hitText.trimmed(), keepText.trimmed(), why);
        }
        return r;
    }

    const QString bluePart = bluePartText(blues);
    const BankerRule banker(bankerText);
    for (const std::array<int, 6>& numbers : applyWheel(*tickets, reds)) {
        std::array<double, 6> values{};
        std::array<QString, 6> texts;
        for (size_t i = 0; i < 6; ++i) {
            values[i] = numbers[i];
            texts[i] = twoDigit(numbers[i]);
        }
        if (!banker.passes(values)) continue;
        // A refused ticket is skipped; the loop stops when the writer itself has failed.
        if (!w.appendText(joinTicketText(texts, bluePart)) && w.failed()) break;
    }
    return finishGeneration(state, w);
}

}  // namespace xylp
