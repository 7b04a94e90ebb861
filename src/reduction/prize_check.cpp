/*
 * Turns a draw text into numbers, compares the records of a ticket file with them, and produces
 * the window texts and the report from the result. PrizeCheck::run splits a record at "+", counts
 * its red hits once, judges its blues one by one through prizeLevel and stores compact winners,
 * counters and amounts. The text methods read that state, so they describe the latest run. Ticket
 * texts are rebuilt from the record, which relies on winnerTicketText splitting the blues exactly
 * as run did.
 */
#include "reduction/prize_check.h"

#include "core/conventions.h"
#include "platform/text_file.h"
#include "reduction/plain_digits.h"

#include <QStringList>
#include <cmath>

namespace xylp {

// Rows stand in level order, because prizeLevelName takes the name of level n from row n - 1:
// level 4 reads row 3.
const std::array<PrizeTableRow, kPrizeLevels> kPrizeTableDefaults = {{
    {"一", "6+1", "5000000"},
    {"二", "6+0", "100000"},
    {"三", "5+1", "3000"},
    {"四", "5+0或4+1", "200"},
    {"五", "4+0或3+1", "10"},
    {"六", "2+1或1+1或0+1", "5"},
}};

namespace {

// A whole number 1..99 read from a text, or nothing.
std::optional<int> strictWhole(const QString& text)
{
    const std::optional<double> v = readStrict(text);
    // The bounds are tested on the double, so the cast below only meets values that fit an int;
    // 7.5 differs from its floor and gives nothing.
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 99) return std::nullopt;
    return int(*v);
}

// Items of a text trimmed of blanks and split at single blanks (consecutive blanks give empty
// items), as views into the text.
struct ItemSplit {
    // The views point into the caller's text and hold only as long as its bytes do. splitAtBlanks
    // drops items beyond the 48th.
    std::array<QByteArrayView, 48> items;
    int count = 0;
};

QByteArrayView trimBlanks(QByteArrayView t)
{
    while (!t.isEmpty() && t.front() == ' ') t = t.sliced(1);
    while (!t.isEmpty() && t.back() == ' ') t.chop(1);
    return t;
}

// Treats the end of the text as one more blank, which is why i runs up to text.size(). "3  9"
// gives "3", "" and "9": the empty item keeps an index of its own.
void splitAtBlanks(QByteArrayView text, ItemSplit* out)
{
    out->count = 0;
    text = trimBlanks(text);
    if (text.isEmpty()) return;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // The size test has to come first, or text[i] would read past the end on the last round.
        if (i == text.size() || text[i] == ' ') {
            if (out->count < int(out->items.size())) out->items[size_t(out->count++)] = text.sliced(start, i - start);
            start = i + 1;
        }
    }
}

// The value of a ticket item when it reads leniently as a whole number (1..99), else 0.
int itemNumber(QByteArrayView item)
{
    // An item that readPlainDigits refuses is decoded and read leniently instead. The result 0
    // stands for no usable number and equals no red or blue of a draw that parseDrawText accepted.
    if (int v = 0; !item.isEmpty() && readPlainDigits(item, 3, &v)) return v <= 99 ? v : 0;
    const double v = readLenient(decodeTicketText(item));
    return v == std::floor(v) && v >= 1 && v <= 99 ? int(v) : 0;
}

}  // namespace

std::optional<DrawnNumbers> parseDrawText(const QString& text)
{
    const QStringList parts = text.trimmed().split(u'+');
    if (parts.size() != 2) return std::nullopt;
    // A double blank between reds gives an empty part, so "3  7 12 19 25 31" has seven parts and
    // is refused by the count below.
    const QStringList reds = parts[0].trimmed().split(u' ');
    const QString blue = parts[1].trimmed();
    if (reds.size() != 6 || blue.isEmpty() || blue.contains(u' ')) return std::nullopt;
    DrawnNumbers d;
    unsigned long long seen = 0;
    for (int i = 0; i < 6; ++i) {
        const std::optional<int> r = strictWhole(reds[i]);
        // The test against 33 stands before the shift, since strictWhole lets values up to 99
        // through and shifting a 64-bit word by 64 or more is undefined. A bit already set in seen
        // means a repeated red.
        if (!r || *r > 33 || (seen >> *r & 1ULL)) return std::nullopt;
        seen |= 1ULL << *r;
        d.reds[size_t(i)] = *r;
    }
    const std::optional<int> b = strictWhole(blue);
    if (!b || *b > 16) return std::nullopt;
    d.blue = *b;
    return d;
}

QString drawText(const std::array<int, 6>& reds, int blue)
{
    QStringList items;
    for (int r : reds) items << QString::number(r);
    return items.join(u' ') + QStringLiteral(" + ") + QString::number(blue);
}

int prizeLevel(int redHits, int blueHit)
{
    // With a blue hit there is a prize for any number of reds: zero, one and two red hits share
    // level 6. Without it four reds are the least that wins, and 5+0 meets 4+1 at level 4.
    if (blueHit) {
        if (redHits == 6) return 1;
        if (redHits == 5) return 3;
        if (redHits == 4) return 4;
        if (redHits == 3) return 5;
        return 6;
    }
    if (redHits == 6) return 2;
    if (redHits == 5) return 4;
    if (redHits == 4) return 5;
    return 0;
}

QString prizeLevelName(int level)
{
    if (level < 1 || level > kPrizeLevels) return {};
    return QString::fromUtf8(kPrizeTableDefaults[size_t(level - 1)].level) + QStringLiteral("等奖");
}

QString prizeLevelText(int level, int redHits, int blueHit)
{
    return QStringLiteral("%1(%2+%3)").arg(prizeLevelName(level)).arg(redHits).arg(blueHit);
}

std::array<double, kPrizeLevels + 1> readPrizeAmounts(const std::array<QString, kPrizeLevels>& texts)
{
    std::array<double, kPrizeLevels + 1> a{};
    // Shifted by one so that a level indexes its amount directly: texts[0] becomes a[1].
    for (int i = 0; i < kPrizeLevels; ++i) a[size_t(i + 1)] = readLenient(texts[size_t(i)]);
    return a;
}

bool PrizeCheck::run(const QString& path, long long count, const DrawnNumbers& draw,
                     const std::array<double, kPrizeLevels + 1>& amounts, const GenerationProgress& progress)
{
    winners_.clear();
    // clear() keeps the capacity; this asks for the memory of an earlier, larger check to be
    // released.
    winners_.shrink_to_fit();
    counters_.fill(0);
    amounts_ = amounts;
    error_.clear();
    progress.range(0, int(std::min<long long>(count, INT32_MAX)));
    if (count <= 0) return true;

    unsigned long long drawn = 0;
    // One bit per drawn red makes the later lookup a single shift and mask. The reds must lie in
    // 0..63 for that; parseDrawText yields 1..33.
    for (int r : draw.reds) drawn |= 1ULL << r;

    TicketFileReader reader;
    if (!reader.open(path, &error_)) return false;
    reader.seekRecord(1);
    ItemSplit reds, blues;
    QByteArrayView text;
    // A million records give a step of 5000 and so 200 reports. The lower bound 1 keeps t % step
    // from dividing by zero when count is below 200.
    const long long step = std::max<long long>(1, count / 200);
    for (long long t = 1; t <= count; ++t) {
        if (t % step == 0 || t == count) progress.value(int(t));
        if (!reader.next(&text)) {
            // Records beyond the end of the file read as empty texts, which win nothing.
            if (reader.readFailed()) {
                error_ = QStringLiteral("投注文件读取失败");
                return false;
            }
            text = {};
        }
        const qsizetype plus = text.indexOf('+');
        splitAtBlanks(plus < 0 ? text : text.first(plus), &reds);
        int redHits = 0;
        // The first six items are looked at, empty ones included, so a double blank uses up one of
        // the six places.
        for (int i = 0; i < std::min(reds.count, 6); ++i) {
            const int v = itemNumber(reds.items[size_t(i)]);
            if (v >= 1 && v <= 33 && (drawn >> v & 1ULL)) ++redHits;
        }
        if (plus >= 0) splitAtBlanks(text.sliced(plus + 1), &blues);
        else blues.count = 0;
        // Stays false when the record has no "+" or just blanks after it; such a record is judged
        // once after the loop, with blue hit 0.
        bool judged = false;
        // b counts empty items too, because winnerTicketText finds the judged blue again under
        // this index. Against a drawn blue 9, a record ending in "+ 3 9" is judged twice, and item
        // 1 has the hit.
        for (int b = 0; b < blues.count; ++b) {
            if (blues.items[size_t(b)].isEmpty()) continue;
            judged = true;
            const int blueHit = itemNumber(blues.items[size_t(b)]) == draw.blue ? 1 : 0;
            if (const int level = prizeLevel(redHits, blueHit))
                winners_.push_back({std::uint32_t(t), std::uint8_t(b), std::uint8_t(level), std::uint8_t(redHits),
                                    std::uint8_t(blueHit)});
        }
        if (!judged)
            if (const int level = prizeLevel(redHits, 0))
                winners_.push_back({std::uint32_t(t), PrizeWinner::kNoBlue, std::uint8_t(level), std::uint8_t(redHits), 0});
    }
    // Losing tickets are not stored, so counters_[0] stays 0.
    for (const PrizeWinner& w : winners_) ++counters_[w.level];
    return true;
}

double PrizeCheck::total() const
{
    double sum = 0;
    for (int l = 1; l <= kPrizeLevels; ++l) sum += double(counters_[size_t(l)]) * amounts_[size_t(l)];
    return sum;
}

QString PrizeCheck::counterText(int level) const { return QString::number(counter(level)) + QStringLiteral("注"); }

QString PrizeCheck::winnersText() const { return QString::number(winning_ticket_count()) + QStringLiteral("注"); }

QString PrizeCheck::totalText() const { return plainText(total()) + QStringLiteral(" 元"); }

QString PrizeCheck::statusText(int level) const
{
    return prizeLevelName(level) + u':' + QString::number(counter(level)) + QStringLiteral("注，") +
           plainText(double(counter(level)) * amount(level)) + QStringLiteral("元");
}

QString winnerTicketText(QByteArrayView record, const PrizeWinner& winner)
{
    const qsizetype plus = record.indexOf('+');
    if (plus < 0 || winner.blueItem == PrizeWinner::kNoBlue) return decodeTicketText(record);
    ItemSplit blues;
    splitAtBlanks(record.sliced(plus + 1), &blues);
    int nonEmpty = 0;
    for (int b = 0; b < blues.count; ++b) nonEmpty += blues.items[size_t(b)].isEmpty() ? 0 : 1;
    // A record with one blue is shown as stored. With several, the judged one is picked out: item
    // 1 of "1 2 3 4 5 6 + 7 8" gives "1 2 3 4 5 6 + 8". The index test covers a record that holds
    // fewer blues than when it was judged.
    if (nonEmpty <= 1 || winner.blueItem >= blues.count) return decodeTicketText(record);
    return decodeTicketText(trimBlanks(record.first(plus))) + QStringLiteral(" + ") +
           decodeTicketText(blues.items[winner.blueItem]);
}

QString PrizeCheck::ticketText(TicketFileReader& reader, size_t i) const
{
    if (i >= winners_.size()) return {};
    // The reader must be open on the file that run checked, or the text will not belong to this
    // winner.
    return winnerTicketText(reader.recordBytes(winners_[i].record), winners_[i]);
}

QString PrizeCheck::levelText(size_t i) const
{
    if (i >= winners_.size()) return {};
    const PrizeWinner& w = winners_[i];
    return prizeLevelText(w.level, w.redHits, w.blueHit);
}

QString PrizeCheck::amountText(size_t i) const
{
    return i < winners_.size() ? plainText(amount(winners_[i].level)) : QString();
}

bool writePrizeReport(const QString& path, const PrizeCheck& check, const QString& ticketFile, QString* error)
{
    TicketFileReader reader;
    if (check.winning_ticket_count() > 0 && !reader.open(ticketFile, error)) return false;
    TextFileWriter out;
    if (!out.open(path, error)) return false;
    const QString gap(10, u' ');
    const QString sep(5, u' ');
    out.writeLine(QStringLiteral("注号") + gap + QStringLiteral("投注结果") + gap + QStringLiteral("中奖级别") + gap +
                  QStringLiteral("中奖金额"));
    out.endLine();
    // Winners stand in record order: the file is read once, in order.
    reader.seekRecord(1);
    long long at = 0;  // the record whose text `record` holds
    QByteArrayView record;
    for (size_t i = 0; i < check.winners().size(); ++i) {
        const PrizeWinner& w = check.winners()[i];
        // Winners can share a record: when at already equals w.record nothing is read and the text
        // is used again. Winners in records 5, 5 and 9 take nine reads together.
        while (at < w.record) {
            // A record that cannot be read leaves an empty text; the winner's line is still
            // written with its level and amount.
            if (!reader.next(&record)) record = {};
            ++at;
        }
        out.writeLine(QString::number(w.record).leftJustified(10) + winnerTicketText(record, w) + sep +
                      check.levelText(i) + sep + check.amountText(i));
    }
    out.endLine();
    out.writeLine(QStringLiteral("合计") + gap + QString::number(check.winning_ticket_count()) + QStringLiteral("注") +
                  gap + check.totalText());
    out.writeLine(QStringLiteral("<END>"));
    out.endLine();
    return out.commit(error);
}

}  // namespace xylp
