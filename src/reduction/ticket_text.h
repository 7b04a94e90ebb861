// The text form of one ticket: six red numbers separated by single blanks, " + ", then the blue
// numbers separated by single blanks ("01 07 12 19 25 33 + 03 09"; "... 33 + " without blues).
// One text stands for as many single tickets as it has blue numbers.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace xylp {

constexpr int kTicketReds = 6;

// The blue part: the blues as two-digit texts separated by single blanks ("03 11"; "" for none).
QString bluePartText(const std::vector<int>& blues);

// Joins six red texts and a blue part: "r1 r2 r3 r4 r5 r6 + blue".
QString joinTicketText(const std::array<QString, kTicketReds>& reds, const QString& bluePart);

// A ticket text split the way every reader splits it: the part before the first "+" at single
// blanks gives the red items 0..5 (missing items are empty), the part after it, trimmed, is the
// blue part. Numbers are compared by value ("07" equals "7"): see redValue().
struct TicketItems {
    std::array<QString, kTicketReds> reds;
    QString blue;
    bool hasPlus = false;
    int redItemCount = 0;  // non-empty items before "+" (a well-formed ticket has six)

    double redValue(int i) const;  // lenient value of red item i (0..5); 0 when out of range
};
TicketItems splitTicketText(const QString& text);

// Why a line of a ticket text file is not a ticket, or an empty text when it is one: six distinct
// whole numbers 1..33 separated by single blanks, " + ", then zero or more distinct whole numbers
// 1..16 separated by single blanks. Numbers may be written with or without a leading zero.
QString ticketLineProblem(const QString& line);

// The banker numbers of the banker box: its text split at single blanks, each item read
// leniently (an empty item reads 0 and so matches no number). The rule applies whenever the box
// is not empty; a ticket passes when every item's value equals one of its six numbers.
class BankerRule {
public:
    explicit BankerRule(const QString& boxText);
    bool applies() const { return applies_; }
    const std::vector<double>& values() const { return values_; }
    bool passes(const std::array<double, kTicketReds>& numbers) const;
    // The same rule as a set of red numbers 1..33 (bit n = number n). False when some item can
    // match no red number 1..33 at all, so no ticket of reds can pass.
    bool asMask(unsigned long long* mask) const;

private:
    bool applies_ = false;
    std::vector<double> values_;
};

}  // namespace xylp
