/*
 * Checks the count conditions from their text form to the file that stores them. Tickets are first
 * put to a CountCondition built straight from a text, then the prepare functions are asked whether
 * a ConditionSet yields a test at all. The remaining tests cover the helpers that split, build and
 * join items, and the list file, which is written into a temporary program folder and read back as
 * one line of joined items.
 */
#include "platform/text_file.h"
#include "reduction/condition_text.h"
#include "reduction/count_conditions.h"
#include "support/temp_program.h"
#include "condition_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// The kind stands beside the text because it decides what is counted: whole reds for Group, final
// digits for LastDigit.
struct CountConditionCase {
    CountCondition::Kind kind;
    const char* text;
    const char* ticket;
    bool passes;
};

TEST(CountConditions, ItemsAreReadAsWritten)
{
    using K = CountCondition::Kind;
    // Group and LastDigit compare a count with the range, both ends included: 01 02 03:1-2 takes a
    // ticket with two of the three and rejects one with all three. For GenerateRestrain, S wants
    // all the listed numbers on the ticket and K wants at least one missing, so an empty list
    // passes S and fails K.
    const CountConditionCase cases[] = {
        // 0-0 rejects every ticket holding one of the group.
        {K::Group, "01 02 03:0-0;", "01 10 11 12 13 14", false},
        {K::Group, "01 02 03:0-0;", "04 10 11 12 13 14", true},
        {K::Group, "01 02 03:0-0;", "04 10 11 12 13 33", true},
        {K::Group, "01 02 03:1-2;", "01 02 03 12 13 14", false},
        {K::Group, "01 02 03:1-2;", "01 02 10 12 13 14", true},
        // lower above upper rejects all
        {K::Group, "01 02 03:2-1;", "01 02 10 12 13 14", false},
        {K::Group, "01 02 03:2-1;", "04 05 10 12 13 14", false},
        // no numbers: count 0
        {K::Group, ":1-2;", "01 02 03 04 05 06", false},
        {K::Group, ":0-2;", "01 02 03 04 05 06", true},
        // missing range reads 0-0
        {K::Group, "01 02", "01 10 11 12 13 14", false},
        {K::Group, "01 02", "03 10 11 12 13 14", true},
        // a number listed twice counts twice
        {K::Group, "05 05:2-2;", "05 10 11 12 13 14", true},
        {K::Group, "05 05:1-1;", "05 10 11 12 13 14", false},
        // every item must hold
        {K::Group, "01 02:1-1;05 06 07:0-2;", "01 05 06 12 13 14", true},
        {K::Group, "01 02:1-1;05 06 07:0-2;", "01 05 06 07 13 14", false},
        // last digits: 3, 0, 7, 0, 2, 3 give five of 0 3 7
        {K::LastDigit, "0 3 7:1-2;", "03 10 17 20 22 33", false},
        {K::LastDigit, "0 3 7:1-2;", "03 11 14 21 22 25", true},
        {K::LastDigit, "0 3 7:5-5;", "03 10 17 20 22 33", true},
        {K::GenerateRestrain, "S|01 02;", "01 02 10 11 12 13", true},
        {K::GenerateRestrain, "S|01 02;", "01 05 10 11 12 13", false},
        {K::GenerateRestrain, "K|02 03;", "02 03 10 11 12 13", false},
        {K::GenerateRestrain, "K|02 03;", "02 05 10 11 12 13", true},
        {K::GenerateRestrain, "S|;", "02 05 10 11 12 13", true},
        {K::GenerateRestrain, "K|;", "02 05 10 11 12 13", false},
        {K::GenerateRestrain, "X|01 02;", "03 05 10 11 12 13", true},
        // listed twice, 05 makes two pairs: all listed numbers are there
        {K::GenerateRestrain, "S|05 05;", "05 06 10 11 12 13", true},
        {K::GenerateRestrain, "K|05 05;", "05 06 10 11 12 13", false},
    };
    for (const CountConditionCase& c : cases) {
        // The rows share one expectation, so the trace is what tells which text and ticket failed.
        SCOPED_TRACE(std::string(c.text) + " / " + c.ticket);
        EXPECT_EQ(CountCondition(c.kind, QString::fromUtf8(c.text)).passes(redsOf(c.ticket)), c.passes);
    }
}

// A null result leaves the test out, which testKeeps counts as keeping the ticket. Tick and text
// are both needed, and each is tried without the other.
TEST(CountConditions, TestsRunOnlyWhileTickedWithText)
{
    SharedState state;
    ConditionSet c;
    c.group.text = QStringLiteral("01 02 03:0-0;");
    EXPECT_EQ(prepareGroupTest(c, state), nullptr);  // 分组过滤 unticked
    c.group.ticked = true;
    ASSERT_NE(prepareGroupTest(c, state), nullptr);
    c.generateRestrain.ticked = true;  // ticked without a text
    EXPECT_EQ(prepareGenerateRestrainTest(c, state), nullptr);
    c.lastDigit.text = QStringLiteral("0:0-0;");
    EXPECT_EQ(prepareLastDigitFilterTest(c, state), nullptr);
}

TEST(ConditionText, SplitJoinAndItems)
{
    // Leading, doubled and closing semicolons yield no empty items.
    EXPECT_EQ(splitConditionText(QStringLiteral(";01 02:1-1;;05:0-2;")),
              (QStringList{QStringLiteral("01 02:1-1"), QStringLiteral("05:0-2")}));
    // Each item brings its own closing semicolon, so an empty list joins to an empty text and not
    // to a lone semicolon.
    EXPECT_EQ(joinConditionText({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a;b;"));
    EXPECT_EQ(joinConditionText({}), QString());
    // QString::split would give one empty piece here.
    EXPECT_TRUE(splitPieces(QString(), u' ').isEmpty());
    EXPECT_EQ(countItem({QStringLiteral("01"), QStringLiteral("02")}, QStringLiteral("1"), QStringLiteral("2")),
              QStringLiteral("01 02:1-2"));
    EXPECT_EQ(generateRestrainItem(false, {QStringLiteral("02"), QStringLiteral("03")}), QStringLiteral("K|02 03"));
    // The numbers come out ascending and padded to two digits, whatever order they went in.
    EXPECT_EQ(bankerText({12, 5, 1}), QStringLiteral("01 05 12"));
    EXPECT_EQ(bankerText({}), QString());
}

TEST(ConditionText, ListFileIsOneLineWithCrLf)
{
    TempProgramFolder folder;
    const QString path = folder.path() + QStringLiteral("/分组过滤条件.fzl");
    QString error;
    ASSERT_TRUE(writeConditionListFile(path, {QStringLiteral("01 02:1-1"), QStringLiteral("05 06 07:0-2")}, &error));
    QFile f(path);
    // Opened without the Text flag, so the CR LF reaches the comparison untranslated.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("01 02:1-1;05 06 07:0-2;\r\n"));
    QString line;
    ASSERT_TRUE(readConditionListFile(path, &line, &error));
    // The line end is gone after reading, while the closing semicolon stays.
    EXPECT_EQ(line, QStringLiteral("01 02:1-1;05 06 07:0-2;"));

    EXPECT_FALSE(readConditionListFile(folder.path() + QStringLiteral("/missing.fzl"), &line, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.fzl")));
    // The list is empty, so it is the missing folder alone that makes the write fail.
    EXPECT_FALSE(writeConditionListFile(folder.path() + QStringLiteral("/no/such/x.fzl"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("x.fzl")));
}

}  // namespace
}  // namespace xylp::test
