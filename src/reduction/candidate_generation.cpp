/*
 * Streams candidate tickets into a temporary ticket file, one record at a time, from ticked
 * numbers or from six typed position lists. Each generator opens a TicketFileWriter, enumerates
 * its combinations and ends in finishGeneration, which commits the writer and only then switches
 * the shared state to the new file. A failed open returns early through openFailed, leaving the
 * state untouched. The pad generator patches digits in one prepared record, while the position
 * generator assembles a fresh text per ticket.
 */
#include "reduction/candidate_generation.h"

#include "core/conventions.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_text.h"

#include <algorithm>
#include <cstring>

namespace xylp {

namespace {
const QString kNotGenerated = QStringLiteral("投注号码没有生成，原有结果保持不变。\n");
}  // namespace

QString GenerationResult::message() const
{
    QStringList parts;
    if (!error.isEmpty()) parts << error;
    if (refused > 0) {
        parts << QStringLiteral("有%1注号码的文本超过%2个字符，没有写入，也不计入注数。")
                     .arg(refused)
                     .arg(kTicketTextCapacity);
    }
    return parts.join(u'\n');
}

// std::unique drops only neighbouring repeats, so the sort has to come first: 7, 3, 7, 40 within
// 1..33 becomes 3, 7. The pad generator relies on the ascending order, and on the range to keep
// every red at two digits and its mask bit below 64.
std::vector<int> chosenNumbers(std::vector<int> numbers, int first, int last)
{
    std::erase_if(numbers, [&](int n) { return n < first || n > last; });
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

GenerationResult finishGeneration(SharedState& state, TicketFileWriter& writer)
{
    GenerationResult r;
    r.refused = writer.refused();
    if (!writer.commit()) {
        r.error = kNotGenerated + writer.error();
        return r;
    }
    r.replaced = true;
    r.count = writer.count();
    setCurrentTicketFile(state, writer.targetPath(), r.count);
    return r;
}

GenerationResult openFailed(const TicketFileWriter& writer)
{
    GenerationResult r;
    r.error = kNotGenerated + writer.error();
    return r;
}

namespace {

// A record laid out in place: length prefix, the six reds as "NN NN NN NN NN NN", " + ", the
// blue part, zero filler. Only the twelve digits change from ticket to ticket.
class PadRecord {
public:
    explicit PadRecord(const QByteArray& bluePart)
    {
        std::memset(bytes_, 0, sizeof bytes_);
        QByteArray text = "00 00 00 00 00 00 + " + bluePart;
        const int n = int(std::min<qsizetype>(text.size(), kTicketTextCapacity));
        bytes_[0] = char(n & 0xff);
        bytes_[1] = char(n >> 8);
        std::memcpy(bytes_ + 2, text.constData(), size_t(n));
    }
    void setRed(int position, const char* twoDigits)
    {
        // Each red takes three characters after the two-byte length prefix: position 0 lands on
        // bytes 2 and 3, position 5 on bytes 17 and 18. The blanks between them are never touched.
        bytes_[2 + 3 * position] = twoDigits[0];
        bytes_[3 + 3 * position] = twoDigits[1];
    }
    const char* data() const { return bytes_; }

private:
    char bytes_[kTicketRecordLength];
};

// Writes every 6-combination of reds that holds all numbers of the banker mask.
bool writePadCombinations(TicketFileWriter& w, const std::vector<int>& reds, unsigned long long need,
                          PadRecord& rec, const GenerationProgress& progress)
{
    // Because reds is ascending and free of repeats, rising indexes alone yield each combination
    // once, in lexicographic order. Each loop level writes its own position of the shared record.
    // With fewer than six reds the innermost body is never reached and nothing is written.
    const int m = int(reds.size());
    std::vector<std::array<char, 2>> digits(static_cast<size_t>(m));
    std::vector<unsigned long long> bit(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        digits[size_t(i)] = {char('0' + reds[size_t(i)] / 10), char('0' + reds[size_t(i)] % 10)};
        bit[size_t(i)] = 1ull << reds[size_t(i)];
    }
    auto d = [&](int i) { return digits[size_t(i)].data(); };
    auto b = [&](int i) { return bit[size_t(i)]; };
    for (int i1 = 0; i1 < m; ++i1) {
        progress.value(i1 + 1);
        rec.setRed(0, d(i1));
        for (int i2 = i1 + 1; i2 < m; ++i2) {
            rec.setRed(1, d(i2));
            const auto m2 = b(i1) | b(i2);
            for (int i3 = i2 + 1; i3 < m; ++i3) {
                rec.setRed(2, d(i3));
                const auto m3 = m2 | b(i3);
                for (int i4 = i3 + 1; i4 < m; ++i4) {
                    rec.setRed(3, d(i4));
                    const auto m4 = m3 | b(i4);
                    for (int i5 = i4 + 1; i5 < m; ++i5) {
                        rec.setRed(4, d(i5));
                        const auto m5 = m4 | b(i5);
                        for (int i6 = i5 + 1; i6 < m; ++i6) {
                            // A combination passes when it lacks no bit of need, and need 0 lets
                            // all through. With reds 1..7 and only bit 7 in need, six of the seven
                            // combinations are written.
                            if (((m5 | b(i6)) & need) != need) continue;
                            rec.setRed(5, d(i6));
                            if (!w.appendRecord(rec.data())) return false;
                        }
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace

GenerationResult generateFromPads(SharedState& state, std::vector<int> reds, std::vector<int> blues,
                                  const QString& bankerText, const GenerationProgress& progress)
{
    reds = chosenNumbers(std::move(reds), 1, 33);
    blues = chosenNumbers(std::move(blues), 1, 16);
    TicketFileWriter w(tempTicketFilePath(state));
    if (!w.open()) return openFailed(w);

    PadRecord rec(bluePartText(blues).toLatin1());
    const int m = int(reds.size());
    progress.range(0, m);
    progress.value(0);
    unsigned long long need = 0;
    // The false result of a failed write only stops the enumeration; whether the generation
    // succeeded is decided by commit() in finishGeneration. A banker that no red can match still
    // goes through the commit, with no records.
    if (BankerRule(bankerText).asMask(&need))
        writePadCombinations(w, reds, need, rec, progress);
    else
        progress.value(m);  // some banker can match no red: nothing passes
    return finishGeneration(state, w);
}

namespace {

struct PositionItem {
    double value = 0;
    QByteArray bytes;  // the item as typed, GBK
};

// Recursive walk over the six lists, one level per position. chosen points into lists, so the
// lists must not change once the walk has begun.
struct PositionWalk {
    std::array<std::vector<PositionItem>, 6> lists;
    QByteArray tail;  // " + " and the blue part
    BankerRule banker;
    TicketFileWriter* w = nullptr;
    std::array<const PositionItem*, 6> chosen{};
    const GenerationProgress* progress = nullptr;

    // Chooses an item for position k whose value rises above the one before; false when a
    // write failed.
    bool walk(int k, double below)
    {
        const auto& list = lists[size_t(k)];
        for (size_t j = 0; j < list.size(); ++j) {
            if (k == 0) progress->value(int(j));
            const PositionItem& item = list[j];
            // Position 0 has no predecessor, so below is ignored there. Elsewhere equal values are
            // skipped too: after 8, a list of 3, 8 and 9 leaves only 9.
            if (item.value == 0 || (k > 0 && !(item.value > below))) continue;
            chosen[size_t(k)] = &item;
            if (k < 5) {
                if (!walk(k + 1, item.value)) return false;
                continue;
            }
            if (!writeChosen()) return false;
        }
        return true;
    }

    bool writeChosen()
    {
        if (banker.applies()) {
            std::array<double, 6> values{};
            for (int i = 0; i < 6; ++i) values[size_t(i)] = chosen[size_t(i)]->value;
            if (!banker.passes(values)) return true;
        }
        QByteArray text;
        for (int i = 0; i < 6; ++i) {
            if (i) text += ' ';
            text += chosen[size_t(i)]->bytes;
        }
        text += tail;
        // False stops the whole walk, so it is returned only when the writer has failed; an append
        // turned down without a failure leaves the walk running.
        return w->append(text) || !w->failed();
    }
};

}  // namespace

GenerationResult generateFromPositions(SharedState& state, const std::array<QString, 6>& positions,
                                       const QString& blueText, const QString& bankerText,
                                       const GenerationProgress& progress)
{
    TicketFileWriter w(tempTicketFilePath(state));
    if (!w.open()) return openFailed(w);

    PositionWalk walk{.lists = {}, .tail = " + " + encodeTicketText(blueText.trimmed()),
                      .banker = BankerRule(bankerText), .w = &w, .chosen = {}, .progress = &progress};
    for (size_t k = 0; k < 6; ++k) {
        for (const QString& item : positions[k].trimmed().split(u' '))
            walk.lists[k].push_back({readLenient(item), encodeTicketText(item)});
    }
    // split() returns at least one item even for an empty box, so the upper end is never below 0.
    progress.range(0, int(walk.lists[0].size()) - 1);
    progress.value(0);
    walk.walk(0, 0);
    return finishGeneration(state, w);
}

}  // namespace xylp
