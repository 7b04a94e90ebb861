/*
 * Reads, writes, applies and verifies wheel tables. File lines become tickets of 1-based indexes;
 * applyWheel looks these up in the list of chosen reds, while verifyWheel tests the guarantee
 * exhaustively with bit masks and subset ranks. The functions share no state, and each reports
 * failure through its return value: an empty optional, false, an empty list or a filled problem
 * text.
 */
#include "reduction/wheel_table.h"

#include "core/conventions.h"
#include "platform/text_file.h"
#include "reduction/wheel_subsets.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace xylp {

using wheel::kBinomials;
using wheel::Mask;

bool isShippedWheel(int n, int x, int y)
{
    // The kept count has two caps: x = 6, y = 6 is refused because min(6, 5) is 5, and x = 2
    // leaves only y = 2.
    return n >= kWheelMinReds && n <= kWheelMaxReds && x >= kWheelMinHit && x <= kWheelMaxHit
        && y >= 2 && y <= std::min(x, kWheelMaxKept);
}

QString wheelTableFileName(int n, int x, int y)
{
    return QStringLiteral("C%1S%2E%3.db").arg(n).arg(x).arg(y);
}

QString wheelTablePath(const QString& programFolder, int n, int x, int y)
{
    return programFolder + QStringLiteral("/MATRIX/S6/") + wheelTableFileName(n, x, y);
}

namespace {

// One line's six fields; false with a message when the line does not hold a valid ticket.
bool parseLine(const QString& line, int redCount, WheelTicket* ticket, QString* why)
{
    // Only the first twelve characters are read; whatever follows them on the line is ignored.
    if (line.size() < 12) {
        *why = QStringLiteral("少于六个两位数字段");
        return false;
    }
    Mask seen = 0;
    for (int k = 0; k < 6; ++k) {
        const double v = readLenient(line.mid(2 * k, 2));
        // NaN differs from its own floor, so it is refused here too. The range check has to
        // precede the cast and the shift by index, which needs redCount below 64.
        if (v != std::floor(v) || v < 1 || v > redCount) {
            *why = QStringLiteral("号码序号 \"%1\" 不在 1-%2 之内").arg(line.mid(2 * k, 2)).arg(redCount);
            return false;
        }
        const int index = static_cast<int>(v);
        if (seen & (Mask{1} << index)) {
            *why = QStringLiteral("号码序号 %1 重复").arg(index);
            return false;
        }
        seen |= Mask{1} << index;
        (*ticket)[k] = index;
    }
    return true;
}

void setTableError(QString* error, const QString& text)
{
    if (error) *error = text;
}

}  // namespace

std::optional<std::vector<WheelTicket>> readWheelTable(const QString& path, int redCount,
                                                       QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setTableError(error, QStringLiteral("无法打开旋转矩阵文件 %1").arg(shownPath(path)));
        return std::nullopt;
    }
    std::vector<WheelTicket> tickets;
    int lineNo = 0;
    LineReader lines(file);
    QByteArrayView bytes;
    while (lines.next(&bytes)) {
        const QString line = QString::fromLatin1(bytes).trimmed();
        // Blank lines are counted as well, so the number in a message is the line's real position
        // in the file.
        ++lineNo;
        if (line.isEmpty()) continue;
        WheelTicket t{};
        QString why;
        if (!parseLine(line, redCount, &t, &why)) {
            setTableError(error, QStringLiteral("旋转矩阵文件 %1 第 %2 行有误：%3").arg(shownPath(path)).arg(lineNo).arg(why));
            return std::nullopt;
        }
        tickets.push_back(t);
    }
    // The loop also ends on a read error; without this check a table cut short would be returned
    // as complete.
    if (lines.failed()) {
        setTableError(error, QStringLiteral("读取旋转矩阵文件 %1 失败").arg(shownPath(path)));
        return std::nullopt;
    }
    if (tickets.empty()) {
        setTableError(error, QStringLiteral("旋转矩阵文件 %1 是空的").arg(shownPath(path)));
        return std::nullopt;
    }
    return tickets;
}

QByteArray wheelTableText(const std::vector<WheelTicket>& tickets)
{
    QByteArray out;
    // Twelve digits plus CR LF per ticket. An index has to be within 0..99 to fit its two
    // characters: 7 is written as "07".
    out.reserve(static_cast<qsizetype>(tickets.size()) * 14);
    for (const WheelTicket& t : tickets) {
        for (int v : t) {
            out.append(char('0' + v / 10));
            out.append(char('0' + v % 10));
        }
        out.append("\r\n");
    }
    return out;
}

bool writeWheelTable(const QString& path, const std::vector<WheelTicket>& tickets, QString* error)
{
    QSaveFile file(path);
    // The steps short-circuit, so commit runs only after a successful write; until then QSaveFile
    // leaves the file at path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(wheelTableText(tickets)) < 0 || !file.commit()) {
        setTableError(error, QStringLiteral("无法写入旋转矩阵文件 %1").arg(shownPath(path)));
        return false;
    }
    return true;
}

std::vector<std::array<int, 6>> applyWheel(const std::vector<WheelTicket>& table, const std::vector<int>& reds)
{
    std::vector<std::array<int, 6>> out;
    out.reserve(table.size());
    for (const WheelTicket& t : table) {
        std::array<int, 6> numbers{};
        for (int k = 0; k < 6; ++k) {
            // One bad index discards the whole result, tickets already converted included.
            if (t[k] < 1 || t[k] > static_cast<int>(reds.size())) return {};
            numbers[k] = reds[t[k] - 1];
        }
        out.push_back(numbers);
    }
    return out;
}

WheelCheck verifyWheel(int n, int x, int y, const std::vector<WheelTicket>& tickets)
{
    WheelCheck result;
    // These limits keep the six-element arrays and the binomial table lookups below within bounds.
    if (n < 6 || n > wheel::kMaxPoints || x < 1 || x > 6 || x > n || y < 1) {
        result.problem = QStringLiteral("参数不在可检查的范围内");
        return result;
    }
    if (y > x) {
        result.problem = QStringLiteral("保的个数大于中的个数");
        return result;
    }
    // Mark the y-subsets each ticket holds (numbers 0..n-1 here).
    std::vector<std::uint64_t> marked((wheel::binomial(n, y) + 63) / 64, 0);
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        Mask m = 0;
        for (int v : tickets[i]) {
            if (v < 1 || v > n || (m & (Mask{1} << (v - 1)))) {
                result.problem = QStringLiteral("第 %1 注的号码序号无效").arg(i + 1);
                return result;
            }
            m |= Mask{1} << (v - 1);
        }
        // A subset held by several tickets just sets the same bit again. The set {0, 2} has rank
        // C(0, 1) + C(2, 2) = 1, so it sets bit 1 of word 0.
        wheel::forEachSubset(m, y, [&](Mask s) {
            const std::uint64_t r = wheel::colexRank(s);
            marked[r / 64] |= std::uint64_t{1} << (r % 64);
        });
    }
    // Position patterns of the y-subsets inside an x-subset.
    std::vector<std::array<int, 6>> patterns;
    // Patterns hold positions, not numbers, so one list serves every x-subset: x = 3, y = 2 gives
    // {0, 1}, {0, 2} and {1, 2}.
    wheel::forEachSubset(wheel::allPoints(x), y, [&](Mask s) {
        std::array<int, 6> p{};
        for (int j = 0; s; ++j, s &= s - 1) p[j] = std::countr_zero(s);
        patterns.push_back(p);
    });
    // Every x-subset a[0] < ... < a[x-1] in lexicographic order.
    std::array<int, 6> a{};
    for (int i = 0; i < x; ++i) a[i] = i;
    for (;;) {
        bool hit = false;
        for (const auto& p : patterns) {
            std::uint64_t r = 0;
            // Both a and p ascend, so the chosen numbers do too, and this sum equals their
            // colexRank without building a mask.
            for (int j = 0; j < y; ++j) r += kBinomials.c[a[p[j]]][j + 1];
            if (marked[r / 64] & (std::uint64_t{1} << (r % 64))) {
                hit = true;
                break;
            }
        }
        if (!hit) {
            if (result.uncoveredCount == 0)
                for (int i = 0; i < x; ++i) result.firstUncovered.push_back(a[i] + 1);
            ++result.uncoveredCount;
        }
        // Raises the rightmost position still below its maximum n - x + i and packs the later ones
        // right behind it. With n = 8 and x = 3, {0, 6, 7} becomes {1, 2, 3}; {5, 6, 7} is the
        // last.
        int i = x - 1;
        while (i >= 0 && a[i] == n - x + i) --i;
        if (i < 0) break;
        ++a[i];
        for (int j = i + 1; j < x; ++j) a[j] = a[j - 1] + 1;
    }
    result.ok = result.uncoveredCount == 0;
    if (!result.ok)
        result.problem = QStringLiteral("有 %1 组中%2个号码的情形没有一注保%3个").arg(result.uncoveredCount).arg(x).arg(y);
    return result;
}

}  // namespace xylp
