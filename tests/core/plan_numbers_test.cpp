// Plan numbers from a formula value: points and repeated pieces removed, windows folded into
// 1..33, repeats dropped, gaps filled with the smallest numbers not yet present.
#include "core/plan_numbers.h"

#include "core/conventions.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace xylp {
namespace {

QString joined(const std::vector<int>& entries)
{
    QStringList parts;
    for (int n : entries) parts << twoDigit(n);
    return parts.join(u' ');
}

TEST(PlanNumbersTest, KillDotAndKillSame)
{
    const struct {
        const char* text;
        const char* noDots;
        const char* noRepeats;
    } cases[] = {
        {"1234.5678", "12345678", "12345678"},
        {"1212345612", "1212345612", "123456"},
        {"20111148", "20111148", "201148"},
        {"12345", "12345", "12345"},  // the single last character stays
        {"1.2.3", "123", "123"},
        {"", "", ""},
        {"1111111", "1111111", "111"},  // pieces 11 11 11 and the single 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KillDot(QString::fromUtf8(c.text)), QString::fromUtf8(c.noDots)) << c.text;
        EXPECT_EQ(KillSame(KillDot(QString::fromUtf8(c.text))), QString::fromUtf8(c.noRepeats)) << c.text;
    }
}

TEST(PlanNumbersTest, EntriesFromValueTexts)
{
    const struct {
        const char* value;
        int count;
        const char* entries;  // in derivation order, 00 for an entry past the numbers' end
    } cases[] = {
        {"1234.5678", 10, "12 23 01 08 04 05 06 07 00 00"},
        {"12345", 10, "12 23 01 05 04 00 00 00 00 00"},
        {"0", 10, "01 10 02 20 03 30 04 07 05 17"},
        {"", 10, "01 10 02 20 03 30 04 07 05 17"},
        {"00", 3, "01 10 02"},
        {"20111148", 10, "20 01 11 14 15 08 00 00 00 00"},
        {"413674277200025", 15, "08 13 03 01 09 27 11 06 20 33 02 25 05 04 10"},
        {"7", 1, "07"},
        {"7", 3, "07 00 00"},
        {"05", 2, "05 01"},          // window "5" repeats 5; the gap takes 1
        {"99", 2, "33 09"},          // 99 folds to 33
        {"1234.5678", 4, "12 23 01 08"},
        {"1234.5678", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(planEntries(QString::fromUtf8(c.value), c.count)), QString::fromUtf8(c.entries))
            << c.value << " / " << c.count;
}

TEST(PlanNumbersTest, NumberTextLengthFollowsTheDigits)
{
    // Two characters per number, at most as many numbers as the digit text has characters.
    EXPECT_EQ(sjzl721(QStringLiteral("12345678"), 20), QStringLiteral("1223010804050607"));
    EXPECT_EQ(sjzl721(QStringLiteral("12345"), 20), QStringLiteral("1223010504"));
    EXPECT_EQ(sjzl721(QStringLiteral("12345"), 5), QStringLiteral("1223"));  // width / 2 rounds down
    EXPECT_EQ(sjzl721(QStringLiteral("12345"), -2), QString());
}

TEST(PlanNumbersTest, FillNeverRepeatsANumber)
{
    // Long digit texts: every number from the windows and the fill appears once.
    for (const char* digits : {"413674277200025", "98765432109876543210", "3333333333", "1020304050607080"}) {
        const QString text = sjzl721(QString::fromUtf8(digits), 66);
        QSet<QString> seen;
        for (int k = 0; k + 1 < text.size(); k += 2) {
            const QString n = text.mid(k, 2);
            if (n == QStringLiteral("00")) continue;
            EXPECT_FALSE(seen.contains(n)) << digits << " repeats " << n.toStdString();
            seen.insert(n);
            EXPECT_GE(n.toInt(), 1);
            EXPECT_LE(n.toInt(), 33);
        }
    }
}

TEST(PlanNumbersTest, DisplayedEntriesAreSortedWithEmptyEntriesFirst)
{
    EXPECT_EQ(planEntriesText(planEntries(QStringLiteral("12345"), 10)),
              QStringLiteral("00 00 00 00 00 01 04 05 12 23"));
    std::vector<int> numbers{12, 3, 0, 7};
    NUMBERSORT(numbers, u"UP");
    EXPECT_EQ(numbers, (std::vector<int>{0, 3, 7, 12}));
    NUMBERSORT(numbers, u"sideways");
    EXPECT_EQ(numbers, (std::vector<int>{0, 3, 7, 12}));
}

TEST(PlanNumbersTest, ValueTextsHaveNoSignAndNoExponent)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.5678, "1234.5678"}, {-5, "5"}, {0, "0"}, {0.5, "0.5"}, {1e16, "10000000000000000"},
        {1e-5, "0.00001"}, {-1.5e15, "1500000000000000"}, {1.23456789012345e20, "123456789012345000000"},
        {2.5e-7, "0.00000025"},
    };
    for (const auto& c : cases) EXPECT_EQ(planValueText(c.value), QString::fromUtf8(c.text)) << c.value;
}

}  // namespace
}  // namespace xylp
