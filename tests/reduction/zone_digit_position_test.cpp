// Zone, last-digit, omission and per-position tests (tests 2-8 and 15 of the pass).
#include "condition_test_support.h"
#include "reduction/filter_conditions.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// These are the numbers of the tests in the pass. Each case names the one it expects to decide the
// ticket, so they must follow the numbering the pass uses.
constexpr int kZones = 2, kLastDigits = 3, kSameDigits = 4, kOmission = 5, kPositionRange = 6, kOddEven = 7,
              kPrime = 8, kElevenZones = 15;

TEST(ZoneTests, ThreeAndElevenZones)
{
    // Zone indices count from 0, so zone({0}) limits zone 1. The returned setter copies the
    // initializer_list but not the array behind it, so it must be built and run within one full
    // expression, as happens inside the expectCases call. The same holds for the other helpers
    // taking a list.
    auto zone = [](std::initializer_list<int> ticked, const char* low = "0", const char* high = "4") {
        return [=](ConditionSet& c) {
            c.zones.enabled = true;
            for (int k : ticked) c.zones.zones[size_t(k)] = {true, low, high};
        };
    };
    // Index 0 stands for the zone of 1, 12, 23 and index 10 for that of 11, 22, 33. The limit is a
    // single text, unlike the two bounds of the three zones.
    auto eleven = [](std::initializer_list<int> ticked, const char* text = "0-1") {
        return [=](ConditionSet& c) {
            c.elevenZones.enabled = true;
            for (int z : ticked) c.elevenZones.zones[size_t(z)] = {true, text};
        };
    };
    // Bounds are inclusive and unreadable text counts as 0: zone 2 with "" and "abc" allows no
    // red, so a ticket with 12 fails. For the eleven zones, the ticket 11 22 33 01 12 23 puts
    // three reds in zones 1 and 11, so "-2" rejects it while "-3" and "3-3" accept it. Text
    // without a dash leaves the zone unlimited.
    expectCases({
        {"zone 1 holds 6", kZones, zone({0}), "01 02 03 04 05 06", false},
        {"zones 2 and 3 hold none", kZones, zone({1, 2}), "01 02 03 04 05 06", true},
        {"no zone ticked", kZones, zone({}), "01 02 03 04 05 06", true},
        {"zone box unticked master", kZones, [](ConditionSet& c) { c.zones.zones[0].ticked = true; },
         "01 02 03 04 05 06", true},
        {"empty and non-numeric bounds read 0", kZones, zone({1}, "", "abc"), "01 02 03 04 05 06", true},
        {"empty and non-numeric bounds read 0", kZones, zone({1}, "", "abc"), "01 02 03 04 05 12", false},
        {"eleven zone 1 holds 3", kElevenZones, eleven({0}), "11 22 33 01 12 23", false},
        {"eleven zone 11 holds 3", kElevenZones, eleven({10}), "11 22 33 01 12 23", false},
        {"eleven zone 2 holds 0", kElevenZones, eleven({1}), "11 22 33 01 12 23", true},
        {"no eleven zone ticked", kElevenZones, eleven({}), "11 22 33 01 12 23", true},
        {"a range without - sets nothing", kElevenZones, eleven({10}, "5"), "11 22 33 01 12 23", true},
        {"-2 reads 0..2", kElevenZones, eleven({10}, "-2"), "11 22 33 01 12 23", false},
        {"-3 reads 0..3", kElevenZones, eleven({10}, "-3"), "11 22 33 01 12 23", true},
        {"3-3", kElevenZones, eleven({0, 10}, "3-3"), "11 22 33 01 12 23", true},
    });
}

TEST(LastDigitTests, DigitSumDigitsAndSameDigitGroups)
{
    // Just the ticks are set here, so the opening bounds of the design stay in force, such as 7-38
    // for the digit sum.
    auto digits = [](bool sum, std::initializer_list<int> ticked) {
        return [=](ConditionSet& c) {
            c.lastDigits.enabled = true;
            c.lastDigits.digitSum.ticked = sum;
            for (int d : ticked) c.lastDigits.digits[size_t(d)].ticked = true;
        };
    };
    // This setter leaves lastDigits.enabled alone, since the same-digit groups form a test of
    // their own with their own tick.
    auto groups = [](const char* low, const char* high) {
        return [=](ConditionSet& c) { c.lastDigits.sameDigitGroups = {true, low, high}; };
    };
    // The digit sum adds distinct last digits: 01 11 21 02 12 33 gives 1 + 2 + 3 = 6, below 7. For
    // 09 19 29 08 07 06 it is 9 + 8 + 7 + 6 = 30, within 38, where adding each red's digit would
    // give 48 and fail. A same-digit group is a last digit shared by several reds, so the first
    // ticket has two, for 1 and 2.
    expectCases({
        {"digit sum 6 below 7-38", kLastDigits, digits(true, {}), "01 11 21 02 12 33", false},
        {"digit sum 7", kLastDigits, digits(true, {}), "01 11 21 02 12 34", true},
        {"digit sum counts each digit once", kLastDigits, digits(true, {}), "09 19 29 08 07 06", true},
        {"same-digit groups 2 within 0-2", kSameDigits, groups("0", "2"), "01 11 21 02 12 33", true},
        {"same-digit groups 2 above 0-1", kSameDigits, groups("0", "1"), "01 11 21 02 12 33", false},
        {"digit 0: 3 reds within 0-3", kLastDigits, digits(false, {0}), "10 20 30 05 15 25", true},
        {"digit 5 with default 0-3", kLastDigits, digits(false, {5}), "10 20 30 05 15 25", true},
        {"digit 5 with upper 2", kLastDigits,
         [&](ConditionSet& c) {
             // The helper ticks digit 5 and then just the upper bound is narrowed, so 05, 15 and
             // 25 make three against a limit of 2.
             digits(false, {5})(c);
             c.lastDigits.digits[5].upper = QStringLiteral("2");
         },
         "10 20 30 05 15 25", false},
        {"尾数和 without 尾数选号 applies nothing", kLastDigits,
         [](ConditionSet& c) { c.lastDigits.digitSum.ticked = true; }, "01 11 21 02 12 33", true},
    });
}

TEST(OmissionTest, SumAndClassesReadTheOmissionsOfThePass)
{
    SharedState state;
    // Red n was last drawn n - 1 draws ago: red 1 is in the newest draw, red 15 is 14 draws back.
    for (int n = 1; n <= 33; ++n) state.current_omission[size_t(n)] = n - 1;
    // This must follow the loop, which would otherwise store 32 and put red 33 in class 10 instead
    // of class 0.
    state.current_omission[33].clear();  // never drawn: reads 0
    // The helper turns on the master switch before applying the change. The last case below
    // bypasses it to show that a ticked sum has no effect while that switch is off.
    auto omission = [](std::function<void(OmissionConditions&)> f) {
        return [=](ConditionSet& c) {
            c.omission.enabled = true;
            f(c.omission);
        };
    };
    // Bounds limit how many reds of the ticket fall in the class, not the omission values
    // themselves. With 0 to 0, a single red of that class rejects the ticket.
    auto classOnly = [&](int d, const char* low, const char* high) {
        return omission([=](OmissionConditions& o) { o.classes[size_t(d)] = {true, low, high}; });
    };
    auto sum = [&](const char* low, const char* high) {
        return omission([=](OmissionConditions& o) { o.sum = {true, low, high}; });
    };
    // Omissions of 10 and more share class 10, yet the sum uses the real value: red 15 adds 14,
    // not 10. That is why 0-28 rejects the ticket and 29-29 accepts it.
    expectCases(
        {
            {"omission 14 is class 10", kOmission, classOnly(10, "0", "0"), "15 02 03 04 05 06", false},
            {"omission 9 is class 9", kOmission, classOnly(10, "0", "0"), "10 02 03 04 05 06", true},
            {"the sum adds 14 itself: 14+1+2+3+4+5 = 29", kOmission, sum("0", "28"), "15 02 03 04 05 06", false},
            {"sum 29 within 29-29", kOmission, sum("29", "29"), "15 02 03 04 05 06", true},
            {"class 0 upper 0 rejects a red of the newest draw", kOmission, classOnly(0, "0", "0"),
             "01 12 13 14 15 16", false},
            {"an empty entry reads 0", kOmission, classOnly(0, "0", "0"), "33 12 13 14 15 16", false},
            {"no red of the newest draw", kOmission, classOnly(0, "0", "0"), "02 12 13 14 15 16", true},
            {"nothing ticked", kOmission, omission([](OmissionConditions&) {}), "01 02 03 04 05 06", true},
            {"遗漏和值 without 遗漏选号", kOmission, [](ConditionSet& c) { c.omission.sum = {true, "0", "0"}; },
             "15 02 03 04 05 06", true},
        },
        state);
}

TEST(PositionTests, RangesOddEvenAndPrimeByTicketOrder)
{
    // A null argument keeps the default bound, while an empty string overwrites it and reads as 0.
    // Position p counts from 0, so range(5) is the sixth red.
    auto range = [](int p, const char* low = nullptr, const char* high = nullptr) {
        return [=](ConditionSet& c) {
            c.positions.rangeEnabled = true;
            c.positions.ranges[size_t(p)].ticked = true;
            if (low) c.positions.ranges[size_t(p)].lower = QString::fromLatin1(low);
            if (high) c.positions.ranges[size_t(p)].upper = QString::fromLatin1(high);
        };
    };
    // The first flag accepts odd or prime, the second even or composite, depending on which of the
    // two tests oddEven selects.
    auto choice = [](bool oddEven, int p, bool first, bool second) {
        return [=](ConditionSet& c) {
            (oddEven ? c.positions.oddEvenEnabled : c.positions.primeEnabled) = true;
            // The reference is needed so that the assignment reaches the condition set; a copy
            // would be changed and then lost.
            auto& ch = (oddEven ? c.positions.oddEven : c.positions.prime)[size_t(p)];
            ch = {true, first, second};
        };
    };
    // Positions follow the order in the ticket text, without sorting, so 20 is judged as position
    // 1 in 20 05 09 13 26 30. For the prime test 1 counts as prime, while 33 = 3 · 11 is
    // composite. With neither option chosen, a ticked position accepts either kind.
    expectCases({
        {"position 6 default 30-33", kPositionRange, range(5), "01 02 03 04 05 29", false},
        {"position 6 default 30-33", kPositionRange, range(5), "01 02 03 04 05 30", true},
        {"position 1 is the first red of the text", kPositionRange, range(0), "20 05 09 13 26 30", false},
        {"empty bounds read 0..0", kPositionRange, range(0, "", "x"), "01 05 09 13 26 30", false},
        {"1 is prime here", kPrime, choice(false, 0, true, false), "01 02 03 04 05 06", true},
        {"1 is not composite here", kPrime, choice(false, 0, false, true), "01 02 03 04 05 06", false},
        {"33 is composite", kPrime, choice(false, 5, false, true), "01 02 03 04 05 33", true},
        {"position 6 even", kOddEven, choice(true, 5, false, true), "01 02 03 04 05 31", false},
        {"position 6 even", kOddEven, choice(true, 5, false, true), "01 02 03 04 05 32", true},
        {"position 6 odd", kOddEven, choice(true, 5, true, false), "01 02 03 04 05 32", false},
        {"neither option", kOddEven, choice(true, 5, false, false), "01 02 03 04 05 32", true},
        {"neither option", kPrime, choice(false, 2, false, false), "01 02 04 04 05 32", true},
        {"box unticked", kOddEven,
         [](ConditionSet& c) {
             c.positions.oddEvenEnabled = true;
             // Even is chosen for position 1, which holds 01, so this ticket would fail if the
             // position were ticked.
             c.positions.oddEven[0] = {false, false, true};
         },
         "01 02 03 04 05 32", true},
    });
}

TEST(ConditionDesigns, NamesAndOpeningTexts)
{
    // Captions are matched exactly, including the full-width colon and the trailing space. The
    // tables are indexed from 0, so entry 10 is the eleventh zone.
    EXPECT_EQ(design::elevenZones()[0].caption, QStringLiteral("区间一：1 12 23 "));
    EXPECT_EQ(design::elevenZones()[10].caption, QStringLiteral("区间11：11 22 33 "));
    EXPECT_EQ(design::lastDigits()[5].upper, QStringLiteral("Text36_11"));
    // The default differs between neighbouring digits, 3 for digit 5 and 2 for digit 6. The case
    // above that ticks digit 5 without setting bounds relies on this 3.
    EXPECT_EQ(design::lastDigits()[5].upperDefault, QStringLiteral("3"));
    EXPECT_EQ(design::lastDigits()[6].upperDefault, QStringLiteral("2"));
    EXPECT_EQ(design::omissionClasses()[10].caption, QStringLiteral("遗漏值>=10"));
    EXPECT_EQ(design::omissionClasses()[3].upperDefault, QStringLiteral("1"));
    EXPECT_EQ(design::positionRanges()[5].lower, QStringLiteral("Text31_2"));
    EXPECT_EQ(design::oddEvenPairs()[5].first, QStringLiteral("Option5_5"));
    EXPECT_EQ(design::primePairs()[0].second, QStringLiteral("Option1_2"));
}

}  // namespace
}  // namespace xylp::test
