/*
 * Runs wheel generation end to end against a temporary program folder. Each case writes its own
 * small wheel table, calls generateFromWheel with the chosen reds, and compares the tickets or the
 * emptied ticket file left in the shared state. The number of reds together with the hit and kept
 * texts decides which table file is looked up, so those three must agree with the file name a case
 * writes.
 */
#include "reduction/candidate_generation.h"
#include "reduction/ticket_file.h"
#include "reduction/wheel_table.h"
#include "ticket_test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

struct WheelCase {
    const char* name;
    const char* bankers;
    const char* hit;
    const char* kept;
    QStringList tickets;
};

TEST(WheelGeneration, AppliesTheTableToTheChosenRedsInTableOrder)
{
    const std::vector<int> reds = {3, 5, 8, 10, 12, 15, 20, 25};
    const std::vector<WheelCase> cases = {
        {"every line", "", " 2", "2",
         {"03 05 08 10 12 15 + 02 16", "08 10 12 15 20 25 + 02 16", "25 20 15 12 10 08 + 02 16"}},
        {"banker", "25", "2", "2", {"08 10 12 15 20 25 + 02 16", "25 20 15 12 10 08 + 02 16"}},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        TicketFixture f;
        // Eight reds with hit 2 and kept 2 select this name, and the hit text " 2" finds it too.
        // Indices count from 1 into the reds: 080706050403 becomes 25 20 15 12 10 08, unsorted.
        // Banker 25 drops the first line, which has no index 8.
        f.folder.writeLines(QStringLiteral("MATRIX/S6/C8S2E2.db"), {"010203040506", "030405060708", "080706050403"});
        const GenerationResult r = generateFromWheel(f.state, reds, {16, 2}, QString::fromUtf8(c.bankers),
                                                     QString::fromUtf8(c.hit), QString::fromUtf8(c.kept));
        ASSERT_TRUE(r.replaced) << r.message().toStdString();
        EXPECT_TRUE(r.message().isEmpty()) << r.message().toStdString();
        EXPECT_EQ(currentTickets(f.state), c.tickets);
    }
}

TEST(WheelGeneration, AMissingOrBadTableEndsWithAnEmptyCurrentFile)
{
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {
        {"no table for 中3", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"fewer than eight reds", {1, 2, 3, 4, 5, 6}},
        {"index beyond the chosen reds", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& [name, reds] : cases) {
        SCOPED_TRACE(name);
        TicketFixture f;
        f.folder.writeLines(QStringLiteral("MATRIX/S6/C9S3E2.db"), {"010203040510"});
        // Generating from the pads first means the zero count and zero file size below show an
        // emptied file, not an untouched start.
        generateFromPads(f.state, range(1, 7), {}, QString());
        const GenerationResult r = generateFromWheel(f.state, reds, {}, QString(),
                                                     QStringLiteral("3"), QStringLiteral("2"));
        EXPECT_TRUE(r.replaced);
        EXPECT_EQ(r.count, 0);
        EXPECT_FALSE(r.message().isEmpty());
        EXPECT_EQ(f.state.ticket_count, 0);
        EXPECT_EQ(QFileInfo(f.state.ticket_file_path).size(), 0);
    }
}

}  // namespace
}  // namespace xylp::test
