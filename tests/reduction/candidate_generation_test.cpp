/*
 * Tests two ways of generating the current tickets: from chosen reds and blues with bankers, and
 * from six typed lists, one for each position. A generator changes the fixture's shared state:
 * after success it holds the new ticket file path and count, after a failed write the earlier
 * ones. The checks therefore compare the returned GenerationResult, the state and the ticket texts
 * read back from the file. GenerationProgress callbacks record the reported range and steps.
 */
#include "reduction/candidate_generation.h"
#include "reduction/ticket_file.h"
#include "ticket_test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

struct PadCase {
    const char* name;
    std::vector<int> reds, blues;
    const char* bankers;
    long long count;
    const char* first;  // "" when no record
    const char* last;
};

TEST(PadGeneration, CountsFirstAndLastTickets)
{
    // With n distinct reds and b bankers the count is C(n - b, 6 - b): bankers 03 07 in reds 1-10
    // leave 4 of 8 to choose, which gives 70. The repeated 7 counts once; as an eighth red it
    // would give 28 tickets. An unchosen banker or a trailing blank in the box gives zero tickets,
    // not an error.
    const std::vector<PadCase> cases = {
        {"reds 1-7, blues 3 and 11", range(1, 7), {3, 11}, "", 7, "01 02 03 04 05 06 + 03 11",
         "02 03 04 05 06 07 + 03 11"},
        {"no blue ends with ' + '", range(1, 7), {}, "", 7, "01 02 03 04 05 06 + ",
         "02 03 04 05 06 07 + "},
        {"bankers 03 07", range(1, 10), {1}, "03 07", 70, "01 02 03 04 05 07 + 01",
         "03 06 07 08 09 10 + 01"},
        {"banker typed 3 reads as 03", range(1, 7), {}, "3", 6, "01 02 03 04 05 06 + ",
         "02 03 04 05 06 07 + "},
        {"banker not chosen", range(1, 10), {}, "03 12", 0, "", ""},
        {"banker box with a trailing blank", range(1, 10), {}, "03 ", 0, "", ""},
        {"fewer than six reds", range(1, 5), {2}, "", 0, "", ""},
        {"unsorted and repeated choices", {7, 1, 2, 3, 4, 5, 6, 7}, {11, 3}, "", 7,
         "01 02 03 04 05 06 + 03 11", "02 03 04 05 06 07 + 03 11"},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TicketFixture f;
        const GenerationResult r = generateFromPads(f.state, c.reds, c.blues, QString::fromUtf8(c.bankers));
        ASSERT_TRUE(r.replaced) << r.error.toStdString();
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(f.state.ticket_count, c.count);
        EXPECT_EQ(f.state.ticket_file_path, tempTicketFilePath(f.state));
        // Records have a fixed length of 128 bytes, so 7 tickets take 896 bytes and no ticket
        // gives an empty file.
        EXPECT_EQ(QFileInfo(f.state.ticket_file_path).size(), c.count * 128);
        const QStringList tickets = currentTickets(f.state);
        if (c.count == 0) continue;
        EXPECT_EQ(tickets.first(), QString::fromUtf8(c.first));
        EXPECT_EQ(tickets.last(), QString::fromUtf8(c.last));
    }
}

TEST(PadGeneration, EveryTicketHoldsEveryBanker)
{
    TicketFixture f;
    generateFromPads(f.state, range(1, 10), {}, QStringLiteral("03 07"));
    const QStringList tickets = currentTickets(f.state);
    // Without this check an empty result would pass the loop below.
    ASSERT_EQ(tickets.size(), 70);
    for (const QString& t : tickets) {
        // No blues were chosen, so a match can only come from a red.
        EXPECT_TRUE(t.contains(QStringLiteral("03"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("07"))) << t.toStdString();
    }
}

TEST(PadGeneration, ProgressRunsOverTheFirstRed)
{
    TicketFixture f;
    int minimum = -1, maximum = -1;
    std::vector<int> values;
    GenerationProgress p{[&](int a, int b) { minimum = a, maximum = b; },
                         [&](int v) { values.push_back(v); }};
    generateFromPads(f.state, range(1, 8), {}, QString(), p);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 8);
    // Eight reds give nine values: an opening 0, then one step per red. Reds 4 to 8 cannot start
    // an ascending ticket of six, yet they count as steps, so the progress reaches its maximum.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// All 33 reds with all 16 blues: C(33, 6) records of 67 characters, in lexicographic order.
TEST(PadGeneration, AllRedsAndBluesGiveEveryCombinationInOrder)
{
    TicketFixture f;
    const GenerationResult r = generateFromPads(f.state, range(1, 33), range(1, 16), QString());
    ASSERT_TRUE(r.replaced) << r.error.toStdString();
    ASSERT_EQ(r.count, 1107568);
    EXPECT_EQ(f.state.ticket_count, 1107568);
    EXPECT_EQ(QFileInfo(f.state.ticket_file_path).size(), 1107568LL * 128);

    TicketFileReader reader;
    ASSERT_TRUE(reader.openCurrent(f.state));
    EXPECT_EQ(reader.recordsInFile(), f.state.ticket_count);
    // 17 characters of reds, 3 for the separator and 47 of blues make the 67 checked below.
    const QByteArray blues = " + 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16";
    QByteArrayView text;
    long long seen = 0;
    int a[6];
    // Position k stops at 28 + k, which leaves enough higher reds for the later positions.
    for (a[0] = 1; a[0] <= 28; ++a[0])
        for (a[1] = a[0] + 1; a[1] <= 29; ++a[1])
            for (a[2] = a[1] + 1; a[2] <= 30; ++a[2])
                for (a[3] = a[2] + 1; a[3] <= 31; ++a[3])
                    for (a[4] = a[3] + 1; a[4] <= 32; ++a[4])
                        for (a[5] = a[4] + 1; a[5] <= 33; ++a[5]) {
                            // ASSERT stops at the first wrong record, where EXPECT could report
                            // over a million failures; seen is the record's zero-based index.
                            ASSERT_TRUE(reader.next(&text)) << seen;
                            char expected[32];
                            std::snprintf(expected, sizeof expected, "%02d %02d %02d %02d %02d %02d",
                                          a[0], a[1], a[2], a[3], a[4], a[5]);
                            ASSERT_EQ(text.size(), 67);
                            ASSERT_EQ(text, QByteArray(expected) + blues) << seen;
                            ++seen;
                        }
    EXPECT_FALSE(reader.next(&text));
    EXPECT_EQ(seen, 1107568);
}

TEST(PadGeneration, AFailedWriteKeepsThePreviousTicketFile)
{
    TicketFixture f;
    generateFromPads(f.state, range(1, 7), {}, QString());
    const QString before = f.state.ticket_file_path;
    // This folder does not exist, so the new file cannot be written there. The next call asks for
    // 28 tickets, so a count still at 7 shows that the state was left alone.
    f.state.program_folder = f.folder.file(QStringLiteral("missing"));
    const GenerationResult r = generateFromPads(f.state, range(1, 8), {}, QString());
    EXPECT_FALSE(r.replaced);
    EXPECT_TRUE(r.message().contains(QStringLiteral("TEMP.RND")));
    EXPECT_EQ(f.state.ticket_count, 7);
    EXPECT_EQ(f.state.ticket_file_path, before);
}

struct PositionCase {
    const char* name;
    std::array<const char*, 6> lists;
    const char* blue;
    const char* bankers;
    std::vector<const char*> tickets;
};

TEST(PositionGeneration, GivesTheAscendingTicketsAsTyped)
{
    // Tickets keep the typed text, but the rules compare numbers: banker 3 matches the typed 03
    // and drops 01 02 04 05 06 07, leaving two of the example's three tickets. The blue text loses
    // its outer blanks and gains no leading zeros.
    const std::vector<PositionCase> cases = {
        {"lists of the example",
         {"01 02", "02 03", "04", "05", "06", "07"},
         "",
         "",
         {"01 02 04 05 06 07 + ", "01 03 04 05 06 07 + ", "02 03 04 05 06 07 + "}},
        {"typed 1 stays 1, blue as typed",
         {"1", "2 3", "4", "5", "6", "7"},
         " 3 11 ",
         "",
         {"1 2 4 5 6 7 + 3 11", "1 3 4 5 6 7 + 3 11"}},
        {"items reading 0 are skipped",
         {"00 x 1", "02", "03", "04", "05", "06"},
         "",
         "",
         {"1 02 03 04 05 06 + "}},
        {"banker rule",
         {"01 02", "02 03", "04", "05", "06", "07"},
         "09",
         "3",
         {"01 03 04 05 06 07 + 09", "02 03 04 05 06 07 + 09"}},
        {"an empty list gives nothing", {"01", "", "03", "04", "05", "06"}, "", "", {}},
        {"no ascending choice", {"05", "04", "06", "07", "08", "09"}, "", "", {}},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TicketFixture f;
        std::array<QString, 6> lists;
        for (int k = 0; k < 6; ++k) lists[size_t(k)] = QString::fromUtf8(c.lists[size_t(k)]);
        const GenerationResult r = generateFromPositions(f.state, lists, QString::fromUtf8(c.blue),
                                                         QString::fromUtf8(c.bankers));
        ASSERT_TRUE(r.replaced) << r.error.toStdString();
        QStringList expected;
        for (const char* t : c.tickets) expected << QString::fromUtf8(t);
        EXPECT_EQ(currentTickets(f.state), expected);
        EXPECT_EQ(f.state.ticket_count, expected.size());
    }
}

TEST(PositionGeneration, TextsTooLongForARecordAreRefusedWithAMessage)
{
    TicketFixture f;
    const std::array<QString, 6> lists = {"1", "2", "3 4", "5", "6", "7"};
    // The reds and separator take 14 characters, so 120 more make 134, too many for a 128-byte
    // record. The third list has two items, hence two refused tickets.
    const QString longBlue = QString(120, u'1');
    const GenerationResult r = generateFromPositions(f.state, lists, longBlue, QString());
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.refused, 2);
    EXPECT_EQ(f.state.ticket_count, 0);
    EXPECT_FALSE(r.message().isEmpty());
}

TEST(PositionGeneration, ProgressFollowsTheFirstList)
{
    TicketFixture f;
    int maximum = -1;
    std::vector<int> values;
    GenerationProgress p{[&](int, int b) { maximum = b; }, [&](int v) { values.push_back(v); }};
    generateFromPositions(f.state, {"01 02 03", "04", "05", "06", "07", "08"}, QString(), QString(), p);
    EXPECT_EQ(maximum, 2);
    // Here the maximum is the last index of the first list, 2 for three items. 0 comes twice: as
    // the opening value and as the first item's index.
    EXPECT_EQ(values, (std::vector<int>{0, 0, 1, 2}));
}

}  // namespace
}  // namespace xylp::test
