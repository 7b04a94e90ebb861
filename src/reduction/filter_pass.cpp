#include "reduction/filter_pass.h"

#include "core/conventions.h"
#include "reduction/formula_condition.h"
#include "reduction/ticket_file.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace xylp {

namespace {

constexpr long long kProgressStep = 4096;  // records between two progress reports
constexpr int kLargestRed = 1000000;       // a red item beyond this is no ticket number

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A red item read the lenient way, when it is a whole number.
bool wholeNumber(QByteArrayView item, int* out)
{
    if (item.size() <= 6) {
        int v = 0;
        bool digits = true;
        for (char c : item) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (digits) {
            *out = v;
            return true;
        }
    }
    const double v = readLenient(decodeTicketText(item));
    if (v != std::floor(v) || std::abs(v) > kLargestRed) return false;
    *out = int(v);
    return true;
}

QString passFailed(const QString& cause)
{
    return QStringLiteral("缩水没有完成，原有结果保持不变。\n") + cause;
}

// The survivor's record text: positions 1..6 separated by single blanks, " + ", position 7.
qsizetype joinSurvivor(const FilterTicket& t, char* out)
{
    char* p = out;
    for (int i = 0; i < 6; ++i) {
        if (i) *p++ = ' ';
        std::memcpy(p, t.redTexts[size_t(i)].data(), size_t(t.redTexts[size_t(i)].size()));
        p += t.redTexts[size_t(i)].size();
    }
    std::memcpy(p, " + ", 3);
    p += 3;
    std::memcpy(p, t.blue.data(), size_t(t.blue.size()));
    return (p - out) + t.blue.size();
}

}  // namespace

bool splitFilterTicket(QByteArrayView text, FilterTicket* t)
{
    const qsizetype plus = text.indexOf('+');
    if (plus < 0) return false;
    const char* p = text.data();
    qsizetype start = 0;
    for (int i = 0; i < 6; ++i) {
        qsizetype end = start;
        while (end < plus && p[end] != ' ') ++end;
        if (end == start || (i < 5 && end == plus)) return false;
        t->redTexts[size_t(i)] = text.sliced(start, end - start);
        if (!wholeNumber(t->redTexts[size_t(i)], &t->reds[size_t(i)])) return false;
        start = end + 1;
    }
    qsizetype b = plus + 1, e = text.size();
    while (b < e && isBlankByte(p[b])) ++b;
    while (e > b && isBlankByte(p[e - 1])) --e;
    t->blue = text.sliced(b, e - b);
    return true;
}

FilterPassResult runFilterPass(SharedState& state, const ConditionSet& conditions,
                               const GenerationProgress& progress, std::span<const FilterTestRow> tests)
{
    FilterPassResult r;
    // A formula condition that cannot be read refuses the pass before anything is replaced.
    r.error = formulaConditionRefusal(conditions.formula, state);
    if (!r.error.isEmpty()) return r;
    const long long total = std::max(0LL, state.ticket_count);
    if (total != 0) progress.range(0, int(std::min<long long>(total, INT_MAX)));

    std::vector<std::unique_ptr<PreparedFilterTest>> active;
    for (const FilterTestRow& row : tests) {
        if (!row.prepare) continue;
        if (auto test = row.prepare(conditions, state)) active.push_back(std::move(test));
    }

    TicketFileReader reader;
    if (total > 0) {
        QString why;
        if (!reader.openCurrent(state, &why)) {
            r.error = passFailed(why);
            return r;
        }
        if (reader.recordsInFile() < total) {
            r.error = passFailed(QStringLiteral("%1: 文件只有%2注，应有%3注")
                                     .arg(state.ticket_file_path)
                                     .arg(reader.recordsInFile())
                                     .arg(total));
            return r;
        }
    }
    TicketFileWriter writer(filterTicketFilePath(state));
    if (!writer.open()) {
        r.error = passFailed(writer.error());
        return r;
    }

    reader.seekRecord(1);
    FilterTicket ticket;
    char joined[2 * kTicketRecordLength];
    for (long long t = 1; t <= total; ++t) {
        if (t % kProgressStep == 0) progress.value(int(std::min<long long>(t, INT_MAX)));
        QByteArrayView text;
        if (!reader.next(&text)) {
            r.error = passFailed(QStringLiteral("%1: 第%2注读不出来").arg(state.ticket_file_path).arg(t));
            return r;  // the writer drops its temporary file
        }
        if (!splitFilterTicket(text, &ticket)) continue;
        bool passes = true;
        for (const auto& test : active) {
            if (!test->passes(ticket)) {
                passes = false;
                break;
            }
        }
        if (!passes) continue;
        if (!writer.append(QByteArrayView(joined, joinSurvivor(ticket, joined))) && writer.failed()) {
            r.error = passFailed(writer.error());
            return r;
        }
    }
    progress.value(int(std::min<long long>(total, INT_MAX)));

    reader.close();  // the new file may replace the one being read
    r.refused = writer.refused();
    if (!writer.commit()) {
        r.error = passFailed(writer.error());
        return r;
    }
    r.replaced = true;
    r.count = writer.count();
    setCurrentTicketFile(state, writer.targetPath(), r.count);
    return r;
}

}  // namespace xylp
