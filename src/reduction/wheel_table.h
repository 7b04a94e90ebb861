// Wheel tables: the shipped files MATRIX/S6/C<n>S<x>E<y>.db of the program folder. A table for n
// chosen reds holds tickets of six indexes 1..n into the chosen reds and guarantees: whenever x of
// the six winning reds are among the n chosen ones, at least one ticket holds at least y of them.
//
// File layout: one ticket per line, the six indexes as two-digit decimal fields written without
// separators ("010203040506"), lines ended by CR LF.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace xylp {

// One ticket of a wheel table: six indexes 1..n into the chosen reds, in table order.
using WheelTicket = std::array<int, 6>;

// The tables that ship: n = 8..33 chosen reds, 中 x = 2..6, 保 y = 2..min(x, 5).
constexpr int kWheelMinReds = 8;
constexpr int kWheelMaxReds = 33;
constexpr int kWheelMinHit = 2;
constexpr int kWheelMaxHit = 6;
constexpr int kWheelMaxKept = 5;
bool isShippedWheel(int n, int x, int y);

// "C<n>S<x>E<y>.db", e.g. "C10S6E5.db".
QString wheelTableFileName(int n, int x, int y);
// <programFolder>/MATRIX/S6/C<n>S<x>E<y>.db
QString wheelTablePath(const QString& programFolder, int n, int x, int y);

// Reads a table. Blank lines are skipped; every other line must hold six two-digit fields whose
// values are distinct whole numbers 1..redCount. Nothing (and a message in *error) when the file
// is missing, unreadable or malformed, or holds no ticket.
std::optional<std::vector<WheelTicket>> readWheelTable(const QString& path, int redCount,
                                                       QString* error = nullptr);

// The file text of a table (CR LF after every line).
QByteArray wheelTableText(const std::vector<WheelTicket>& tickets);
// Writes the table, replacing the file as a whole; false (and a message) on failure.
bool writeWheelTable(const QString& path, const std::vector<WheelTicket>& tickets,
                     QString* error = nullptr);

// The tickets of a table over the chosen reds R(1)..R(m): each ticket holds R(a1)..R(a6) in the
// table's order. Empty when an index of the table is not 1..m.
std::vector<std::array<int, 6>> applyWheel(const std::vector<WheelTicket>& table, const std::vector<int>& reds);

// Outcome of checking a table's guarantee exactly.
struct WheelCheck {
    bool ok = false;
    QString problem;                   // why not, for a person
    std::uint64_t uncoveredCount = 0;  // x-subsets no ticket meets in y numbers
    std::vector<int> firstUncovered;   // the first such x-subset (1-based), when any
};

// Checks every x-subset of 1..n against the tickets: marks the y-subsets that each ticket holds in
// a bitset over all y-subsets of 1..n, then looks for a marked y-subset inside every x-subset.
// Tickets must be six distinct indexes 1..n.
WheelCheck verifyWheel(int n, int x, int y, const std::vector<WheelTicket>& tickets);

}  // namespace xylp
