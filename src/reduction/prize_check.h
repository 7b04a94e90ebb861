// The prize check: every ticket of the current ticket file against one draw. A record with k blue
// numbers is k tickets, each judged with its own blue; a record without blue is one ticket with no
// blue hit. Winners are kept compactly (record number, which blue, level and hits); their texts
// are built on demand from the ticket file, so a check of a million winners holds no text.
#pragma once

#include "reduction/candidate_generation.h"
#include "reduction/ticket_file.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace xylp {

constexpr int kPrizeLevels = 6;

// The draw that tickets are compared with: six distinct reds 1..33 and a blue 1..16.
struct DrawnNumbers {
    std::array<int, 6> reds{};
    int blue = 0;
};

// Reads a draw text "3 7 12 19 25 31 + 9": trimmed and split at "+"; the part before it, trimmed
// and split at single blanks, must give six distinct whole numbers 1..33, the part after it one
// whole number 1..16. Nothing for any other text.
std::optional<DrawnNumbers> parseDrawText(const QString& text);
// The text of a draw of the draw table in that form (plain numbers).
QString drawText(const std::array<int, 6>& reds, int blue);

// Level 1..6 of (red hits, blue hit), 0 when the ticket wins nothing.
int prizeLevel(int redHits, int blueHit);
// "一等奖" .. "六等奖" (level 1..6), empty otherwise.
QString prizeLevelName(int level);
// "四等奖(4+1)".
QString prizeLevelText(int level, int redHits, int blueHit);

// The prize table's default rows: level name, hits, amount.
struct PrizeTableRow {
    const char* level;
    const char* hits;
    const char* amount;
};
extern const std::array<PrizeTableRow, kPrizeLevels> kPrizeTableDefaults;

// Amounts 1..6 (index 0 unused) read leniently from the amount texts; a text that is no number is 0.
std::array<double, kPrizeLevels + 1> readPrizeAmounts(const std::array<QString, kPrizeLevels>& texts);

struct PrizeWinner {
    std::uint32_t record = 0;  // record number in the ticket file
    std::uint8_t blueItem = 0; // which blue of the record was judged (kNoBlue: the record has none)
    std::uint8_t level = 0;
    std::uint8_t redHits = 0;
    std::uint8_t blueHit = 0;
    static constexpr std::uint8_t kNoBlue = 0xff;
};
static_assert(sizeof(PrizeWinner) == 8);

class PrizeCheck {
public:
    // Checks records 1..count of the ticket file at path. False (with the reason in error()) when
    // the file cannot be read; the check then holds no winners.
    bool run(const QString& path, long long count, const DrawnNumbers& draw,
             const std::array<double, kPrizeLevels + 1>& amounts, const GenerationProgress& progress = {});

    const std::vector<PrizeWinner>& winners() const { return winners_; }
    long long counter(int level) const { return level >= 1 && level <= kPrizeLevels ? counters_[size_t(level)] : 0; }
    long long winning_ticket_count() const { return static_cast<long long>(winners_.size()); }
    double amount(int level) const { return level >= 1 && level <= kPrizeLevels ? amounts_[size_t(level)] : 0; }
    double total() const;
    QString error() const { return error_; }

    // Texts of the window: "<n>注" for the counter labels, "<total> 元", and the status panels
    // of levels 4..6 ("四等奖:6注，1200元").
    QString counterText(int level) const;
    QString winnersText() const;
    QString totalText() const;
    QString statusText(int level) const;

    // Texts of winner i (0-based): the ticket with the one blue judged (a record with at most one
    // blue as stored), the level text and the amount.
    QString ticketText(TicketFileReader& reader, size_t i) const;
    QString levelText(size_t i) const;
    QString amountText(size_t i) const;

private:
    std::vector<PrizeWinner> winners_;
    std::array<long long, kPrizeLevels + 1> counters_{};
    std::array<double, kPrizeLevels + 1> amounts_{};
    QString error_;
};

// The ticket text of a winner from its record's text.
QString winnerTicketText(QByteArrayView record, const PrizeWinner& winner);

// Writes the prize report: header, one line per winner, the total, "<END>". False with a message
// naming the file and the cause when it cannot be written.
bool writePrizeReport(const QString& path, const PrizeCheck& check, const QString& ticketFile,
                      QString* error);

}  // namespace xylp
