// Wheel table files (names, line layout, reading errors) and the exact verifier.
#include "reduction/wheel_constructions.h"
#include "reduction/wheel_table.h"
#include "support/temp_program.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(WheelTableFile, NamesAndPlacesFollowTheChoice)
{
    struct Case {
        int n, x, y;
        const char* name;
        bool shipped;
    };
    // The shipped range runs over 8 to 33 reds, and the rejected rows step just outside a limit: 7
    // and 34 reds, kept 6, kept 4 above hit 3, and hit 1. Their names and paths are still formed,
    // so a well-formed path does not show that a table is shipped.
    const Case cases[] = {
        {10, 6, 5, "C10S6E5.db", true}, {8, 2, 2, "C8S2E2.db", true},   {33, 5, 5, "C33S5E5.db", true},
        {7, 3, 2, "C7S3E2.db", false},  {34, 3, 2, "C34S3E2.db", false}, {20, 6, 6, "C20S6E6.db", false},
        {20, 3, 4, "C20S3E4.db", false}, {20, 1, 1, "C20S1E1.db", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wheelTableFileName(c.n, c.x, c.y), QString::fromLatin1(c.name));
        EXPECT_EQ(wheelTablePath("/p", c.n, c.x, c.y), "/p/MATRIX/S6/" + QString::fromLatin1(c.name));
        EXPECT_EQ(isShippedWheel(c.n, c.x, c.y), c.shipped);
    }
}

TEST(WheelTableFile, WritesTwoDigitFieldsWithCrLfAndReadsThemBack)
{
    TempProgramFolder folder;
    const std::vector<WheelTicket> table{{1, 2, 3, 4, 5, 6}, {10, 9, 8, 7, 1, 2}};
    const QString path = folder.file("MATRIX/S6/C10S6E5.db");
    QString error;
    ASSERT_TRUE(writeWheelTable(path, table, &error)) << qPrintable(error);
    // The bytes are compared raw because reading the file back would also accept other line ends.
    // Each ticket takes 14 bytes, twelve digits plus CR LF, and single-digit indices are padded
    // with a zero.
    EXPECT_EQ(folder.readBytes("MATRIX/S6/C10S6E5.db"), QByteArray("010203040506\r\n100908070102\r\n"));
    const auto back = readWheelTable(path, 10, &error);
    ASSERT_TRUE(back) << qPrintable(error);
    EXPECT_EQ(*back, table);  // table order and order inside a line are kept
}

TEST(WheelTableFile, SkipsBlankLinesAndAcceptsPlainLineFeeds)
{
    TempProgramFolder folder;
    // The first line ends in a bare LF and is followed by an empty CR LF line, so both line ends
    // meet in one file.
    folder.writeBytes("t.db", "010203040506\n\r\n070809101112\r\n\r\n");
    const auto t = readWheelTable(folder.file("t.db"), 12);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (std::vector<WheelTicket>{{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}));
}

TEST(WheelTableFile, RejectsWhatCannotBeATicketWithAMessage)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The table is read for 10 reds, so index 11 is out of range although it has two digits. A
    // file without a single ticket is an error, not an empty table, and in the last case a valid
    // first line does not rescue the short second one.
    const Case cases[] = {
        {"empty file", ""},
        {"only blank lines", "\r\n\r\n"},
        {"short line", "0102030405\r\n"},
        {"index 0", "000203040506\r\n"},
        {"index above the red count", "010203040511\r\n"},
        {"repeated index", "010203040501\r\n"},
        {"not a number", "01020304ab06\r\n"},
        {"bad second line", "010203040506\r\n01020304050\r\n"},
    };
    TempProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeBytes("t.db", c.bytes);
        QString error;
        EXPECT_FALSE(readWheelTable(folder.file("t.db"), 10, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(readWheelTable(folder.file("missing.db"), 10, &error));
    // The message has to name the file, since a missing table is otherwise hard to tell from a
    // malformed one.
    EXPECT_TRUE(error.contains("missing.db"));
}

TEST(WheelTableFile, AppliesTheTableToTheChosenRedsInTableOrder)
{
    const std::vector<int> reds{3, 5, 8, 13, 21, 22, 27, 30, 31, 33};
    // Indices are 1-based positions in the chosen reds: 10 gives 33, 7 gives 27 and 9 gives 31, so
    // the second ticket keeps its unsorted order.
    const auto tickets = applyWheel({{1, 2, 3, 4, 5, 6}, {10, 7, 1, 2, 3, 9}}, reds);
    EXPECT_EQ(tickets, (std::vector<std::array<int, 6>>{{3, 5, 8, 13, 21, 22}, {33, 27, 3, 5, 8, 31}}));
    // Index 11 with ten reds yields an empty result rather than a partly filled ticket.
    EXPECT_TRUE(applyWheel({{1, 2, 3, 4, 5, 11}}, reds).empty());
}

TEST(WheelVerifier, OneTicketServesExactlyWhileTheRedsAreFewEnough)
{
    // One ticket meets any x of n reds in at least x - (n - 6) numbers.
    for (int x = 2; x <= 6; ++x)
        for (int y = 2; y <= std::min(x, 5); ++y)
            for (int n = 8; n <= 12; ++n) {
                SCOPED_TRACE(QStringLiteral("n=%1 x=%2 y=%3").arg(n).arg(x).arg(y).toStdString());
                // The worst draw takes as many reds outside the ticket as it can. With n = 8 and x
                // = 6 both outside reds are drawn and 4 hits remain, so y = 4 is served and y = 5
                // is not.
                EXPECT_EQ(verifyWheel(n, x, y, {{1, 2, 3, 4, 5, 6}}).ok, n <= 6 + x - y);
            }
}

TEST(WheelVerifier, RejectsATightDesignWithOneTicketRemoved)
{
    // The projective plane holds every pair exactly once: without a line its 15 pairs are lost.
    std::vector<WheelTicket> plane = projectivePlaneOrder5();
    ASSERT_EQ(plane.size(), 31u);
    EXPECT_TRUE(verifyWheel(31, 2, 2, plane).ok);
    // The copy is taken before the erase, which shifts the later lines down and would leave
    // plane[7] holding a different ticket.
    const WheelTicket removed = plane[7];
    plane.erase(plane.begin() + 7);
    const WheelCheck c = verifyWheel(31, 2, 2, plane);
    EXPECT_FALSE(c.ok);
    // A line of six points holds 6 · 5 / 2 = 15 pairs, and no other line repeats any of them.
    EXPECT_EQ(c.uncoveredCount, 15u);
    // The size must be asserted before the two elements are read. Both have to lie on the removed
    // line, because pairs on the remaining lines are still covered.
    ASSERT_EQ(c.firstUncovered.size(), 2u);
    EXPECT_NE(std::find(removed.begin(), removed.end(), c.firstUncovered[0]), removed.end());
    EXPECT_NE(std::find(removed.begin(), removed.end(), c.firstUncovered[1]), removed.end());
    EXPECT_FALSE(c.problem.isEmpty());
}

TEST(WheelVerifier, ChecksTheGuaranteeOfTheClassicalDesigns)
{
    // Both sizes are exact quotients: C(26,3) / C(6,3) = 2600 / 20 = 130 and C(22,3) / C(6,3) =
    // 1540 / 20 = 77.
    const auto circles = inversivePlaneOrder5();
    const auto steiner = steinerSystem22();
    EXPECT_EQ(circles.size(), 130u);
    EXPECT_TRUE(verifyWheel(26, 3, 3, circles).ok);
    EXPECT_EQ(steiner.size(), 77u);
    EXPECT_TRUE(verifyWheel(22, 3, 3, steiner).ok);
    // A Steiner system serves 中3保3 only: it does not hold every 4-set.
    EXPECT_FALSE(verifyWheel(22, 4, 4, steiner).ok);
    EXPECT_TRUE(verifyWheel(22, 4, 3, steiner).ok);  // 中 more, 保 the same: still served
}

TEST(WheelVerifier, RejectsInvalidTicketsAndParameters)
{
    // With ten reds, these three tickets break one rule each: an index above the red count, a
    // repeated index, and an index below 1. The last two calls pass a valid ticket with parameters
    // out of range.
    EXPECT_FALSE(verifyWheel(10, 5, 5, {{1, 2, 3, 4, 5, 11}}).ok);
    EXPECT_FALSE(verifyWheel(10, 5, 5, {{1, 2, 3, 4, 5, 5}}).ok);
    EXPECT_FALSE(verifyWheel(10, 5, 5, {{0, 2, 3, 4, 5, 6}}).ok);
    EXPECT_FALSE(verifyWheel(10, 3, 4, {{1, 2, 3, 4, 5, 6}}).ok);  // 保 more than 中
    EXPECT_FALSE(verifyWheel(10, 7, 5, {{1, 2, 3, 4, 5, 6}}).ok);
}

}  // namespace
}  // namespace xylp::test
