#include "reduction/common_filter.h"
#include "reduction/filter_pass.h"
#include "ticket_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// The common filters on, with only the sum row ticked between lower and upper.
ConditionSet sumBetween(int lower, int upper)
{
    ConditionSet c;
    c.common = defaultCommonFilterConditions();
    c.common.enabled = true;
    c.common.row(CommonRow::Sum) = {true, QString::number(lower), QString::number(upper)};
    return c;
}

const QStringList kTickets = {
    QStringLiteral("01 02 03 04 05 06 + 03 11"),  // sum 21
    QStringLiteral("01 02 03 04 05 07 + 03 11"),  // 22
    QStringLiteral("05 10 15 20 25 30 + "),       // 105
    QStringLiteral("1 2 3 4 5 9 + 07"),           // 24, per-position texts as typed
    QStringLiteral("28 29 30 31 32 33 + 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16"),  // 183
};

TEST(FilterPass, WithNoBoxTickedEverySurvivorIsTheInputAndFltIsCurrent)
{
    TicketFixture f;
    makeCurrentTickets(f.state, kTickets);
    const int fileNo = f.state.ticket_file_no;
    const auto r = runFilterPass(f.state, ConditionSet{});
    ASSERT_TRUE(r.replaced) << r.error.toStdString();
    EXPECT_EQ(r.count, kTickets.size());
    EXPECT_EQ(f.state.ticket_count, kTickets.size());
    EXPECT_EQ(f.state.ticket_file_path, filterTicketFilePath(f.state));
    EXPECT_EQ(f.state.ticket_file_no, fileNo + 1);
    EXPECT_EQ(currentTickets(f.state), kTickets);  // 16 blues survive whole
}

TEST(FilterPass, AnEmptyInputEndsWithAnEmptyFlt)
{
    TicketFixture f;
    makeCurrentTickets(f.state, kTickets);
    f.state.ticket_count = 0;  // a change of the wheel boxes hides the tickets
    const auto r = runFilterPass(f.state, sumBetween(0, 999));
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(f.state.ticket_count, 0);
    EXPECT_EQ(QFileInfo(filterTicketFilePath(f.state)).size(), 0);

    TicketFixture none;  // no current file at all
    EXPECT_TRUE(runFilterPass(none.state, ConditionSet{}).replaced);
    EXPECT_EQ(none.state.ticket_file_path, filterTicketFilePath(none.state));
}

TEST(FilterPass, KeepsTheTicketsThatPassAndRepeatsOverItsOwnResult)
{
    TicketFixture f;
    makeCurrentTickets(f.state, kTickets);
    const ConditionSet c = sumBetween(21, 24);
    ASSERT_TRUE(runFilterPass(f.state, c).replaced);
    const QStringList first = currentTickets(f.state);
    EXPECT_EQ(first, (QStringList{kTickets[0], kTickets[1], kTickets[3]}));

    // The second pass reads FLT.RND and replaces it.
    ASSERT_TRUE(runFilterPass(f.state, c).replaced);
    EXPECT_EQ(currentTickets(f.state), first);

    // Fewer survivors leave no old record behind the new count.
    ASSERT_TRUE(runFilterPass(f.state, sumBetween(21, 21)).replaced);
    EXPECT_EQ(currentTickets(f.state), QStringList{kTickets[0]});
    EXPECT_EQ(QFileInfo(filterTicketFilePath(f.state)).size(), kTicketRecordLength);
    const QByteArray bytes = f.folder.readBytes(QStringLiteral("FLT.RND"));
    EXPECT_FALSE(bytes.contains("01 02 03 04 05 07"));
}

TEST(FilterPass, RecordsThatAreNoTicketAreRejected)
{
    struct Case {
        const char* text;
        bool kept;
        const char* written;  // the survivor as written
    };
    const Case cases[] = {
        {"01 02 03 04 05 06 + 03", true, "01 02 03 04 05 06 + 03"},
        {"01 02 03 04 05 06 +   03 11  ", true, "01 02 03 04 05 06 + 03 11"},
        {"01 02 03 04 05 06+03", true, "01 02 03 04 05 06 + 03"},
        {"01 02 03 04 05 06 07 + 03", true, "01 02 03 04 05 06 + 03"},  // items 0..5 only
        {"7abc 08 09 10 11 12 + ", true, "7abc 08 09 10 11 12 + "},   // read leniently: 7
        {"01 02 03 04 05 06", false, nullptr},                        // no "+"
        {"01 02 03 04 05 + 06", false, nullptr},                      // five reds
        {"01 02  03 04 05 06 + 07", false, nullptr},                  // an empty item
        {"01 02 03 04 05 6.5 + 07", false, nullptr},                  // not a whole number
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TicketFixture f;
        makeCurrentTickets(f.state, {QString::fromUtf8(c.text)});
        ASSERT_TRUE(runFilterPass(f.state, ConditionSet{}).replaced);
        EXPECT_EQ(currentTickets(f.state), c.kept ? QStringList{QString::fromUtf8(c.written)} : QStringList{});
    }
}

// A survivor whose written text (" + " for "+") no longer fits a record is refused and not
// counted; the survivors around it are written in order, record by record, as the writer lays
// records out.
TEST(FilterPass, ASurvivorTooLongForARecordIsRefusedAndTheOthersWrittenInOrder)
{
    const QString fits = QStringLiteral("01 02 03 04 05 06 + ") + QString(106, u'7');  // written as it is
    const QString tooLong = QStringLiteral("01 02 03 04 05 07+") + QString(108, u'7');   // written as 128
    ASSERT_EQ(fits.size(), kTicketTextCapacity);
    ASSERT_EQ(tooLong.size(), kTicketTextCapacity);
    TicketFixture f;
    makeCurrentTickets(f.state, {kTickets[0], tooLong, QStringLiteral("no ticket"), fits, kTickets[3]});
    const auto r = runFilterPass(f.state, ConditionSet{});
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(currentTickets(f.state), (QStringList{kTickets[0], fits, kTickets[3]}));

    // Byte for byte the records the writer lays out for those texts (length, text, zero filler).
    TicketFileWriter expected(f.folder.path() + QStringLiteral("/EXPECTED.RND"));
    ASSERT_TRUE(expected.open());
    for (const QString& t : {kTickets[0], fits, kTickets[3]}) expected.appendText(t);
    ASSERT_TRUE(expected.commit());
    EXPECT_EQ(f.folder.readBytes(QStringLiteral("FLT.RND")), f.folder.readBytes(QStringLiteral("EXPECTED.RND")));
}

// A test after the common filters that records every ticket it is given.
std::vector<std::array<int, 6>>* g_seen = nullptr;
class RecordingTest : public PreparedFilterTest {
public:
    bool passes(const FilterTicket& t) const override
    {
        g_seen->push_back(t.reds);
        return t.reds[5] != 9;  // rejects 1 2 3 4 5 9
    }
};

TEST(FilterPass, ATicketRejectedByAnEarlyTestIsNotGivenToALaterOne)
{
    TicketFixture f;
    makeCurrentTickets(f.state, kTickets);
    std::vector<std::array<int, 6>> seen;
    g_seen = &seen;
    std::vector<FilterTestRow> tests(filterTests().begin(), filterTests().end());
    tests[1].prepare = [](const ConditionSet&, const SharedState&) { return std::make_unique<RecordingTest>(); };

    const auto r = runFilterPass(f.state, sumBetween(22, 200), {}, tests);
    g_seen = nullptr;
    ASSERT_TRUE(r.replaced);
    // The sum row drops the first ticket before the second test runs.
    const std::vector<std::array<int, 6>> expected = {
        {1, 2, 3, 4, 5, 7}, {5, 10, 15, 20, 25, 30}, {1, 2, 3, 4, 5, 9}, {28, 29, 30, 31, 32, 33}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(currentTickets(f.state), (QStringList{kTickets[1], kTickets[2], kTickets[4]}));
}

TEST(FilterPass, ReportsProgressOverTheTicketCount)
{
    TicketFixture f;
    makeCurrentTickets(f.state, kTickets);
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> values;
    const GenerationProgress progress{[&](int lo, int hi) { ranges.emplace_back(lo, hi); },
                                      [&](int v) { values.push_back(v); }};
    runFilterPass(f.state, ConditionSet{}, progress);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 5}}));
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 5);

    ranges.clear();
    f.state.ticket_count = 0;
    runFilterPass(f.state, ConditionSet{}, progress);
    EXPECT_TRUE(ranges.empty());  // the range is set only when there are tickets
}

TEST(FilterPass, AFailedPassChangesNothingAndSaysWhy)
{
    // The current file holds fewer records than the count says.
    TicketFixture f;
    makeCurrentTickets(f.state, kTickets);
    ASSERT_TRUE(runFilterPass(f.state, sumBetween(21, 24)).replaced);
    const QStringList before = currentTickets(f.state);
    f.state.ticket_count = 10;
    const int fileNo = f.state.ticket_file_no;
    auto r = runFilterPass(f.state, ConditionSet{});
    EXPECT_FALSE(r.replaced);
    EXPECT_TRUE(r.message().contains(QStringLiteral("FLT.RND"))) << r.message().toStdString();
    EXPECT_EQ(f.state.ticket_file_no, fileNo);
    f.state.ticket_count = 3;
    EXPECT_EQ(currentTickets(f.state), before);

    // The folder of FLT.RND is gone.
    TicketFixture g;
    makeCurrentTickets(g.state, kTickets);
    const QString file = g.state.ticket_file_path;
    g.state.program_folder += QStringLiteral("/missing");
    r = runFilterPass(g.state, ConditionSet{});
    EXPECT_FALSE(r.replaced);
    EXPECT_FALSE(r.message().isEmpty());
    EXPECT_EQ(g.state.ticket_file_path, file);
    EXPECT_EQ(g.state.ticket_count, kTickets.size());
}

}  // namespace
}  // namespace xylp::test
