#include "reduction/candidate_generation.h"

#include "core/conventions.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_text.h"
#if __has_include("reduction/wheel_table.h")
#include "reduction/wheel_table.h"
#else
// Until the wheel-table reader is in the tree no table can be read (MATRIX/S6 holds none yet).
#include <array>
#include <optional>
namespace xylp {
using WheelTicket = std::array<int, 6>;
inline QString wheelTablePath(const QString& folder, int n, int x, int y)
{
    return QStringLiteral("%1/MATRIX/S6/C%2S%3E%4.db").arg(folder).arg(n).arg(x).arg(y);
}
inline std::optional<std::vector<WheelTicket>> readWheelTable(const QString& path, int, QString* error)
{
    if (error) *error = path + QStringLiteral(": 文件不存在");
    return std::nullopt;
}
}  // namespace xylp
#endif

namespace xylp {

namespace {
// The whole number a wheel box shows, or 0 when it shows none.
int wheelBoxValue(const QString& text)
{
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
    if (!w.open()) {
        GenerationResult r;
        r.error = QStringLiteral("投注号码没有生成，原有结果保持不变。\n") + w.error();
        return r;
    }

    const QString table = wheelTablePath(ticketFolder(state), n, wheelBoxValue(hitText),
                                         wheelBoxValue(keepText));
    QString why;
    const auto tickets = readWheelTable(table, n, &why);
    if (!tickets) {
        // No table for this choice: the current file becomes an empty one.
        GenerationResult r = finishGeneration(state, w);
        if (r.error.isEmpty()) {
            r.error = QStringLiteral("没有可用的旋转矩阵（已选红球%1个，中%2保%3）：%4")
                          .arg(n)
                          .arg(hitText.trimmed(), keepText.trimmed(), why);
        }
        return r;
    }

    const QString bluePart = bluePartText(blues);
    const BankerRule banker(bankerText);
    for (const WheelTicket& t : *tickets) {
        std::array<double, 6> values{};
        std::array<QString, 6> texts;
        for (int i = 0; i < 6; ++i) {
            const int red = reds[size_t(t[size_t(i)] - 1)];  // indexes are checked 1..n by the reader
            values[size_t(i)] = red;
            texts[size_t(i)] = twoDigit(red);
        }
        if (!banker.passes(values)) continue;
        if (!w.appendText(joinTicketText(texts, bluePart)) && w.failed()) break;
    }
    return finishGeneration(state, w);
}

}  // namespace xylp
