/*
 * Builds a large ticket list with stray records in it, runs the same group, distance and formula
 * conditions over it on 1 and then on 3 threads, and compares the written files byte for byte. A
 * pass replaces the current tickets with its survivors, so the full list is set up again before
 * each run. The one-thread run has to come first, because it supplies the reference bytes.
 */
#include "core/draw_loader.h"
#include "reduction/filter_pass.h"
#include "ticket_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A pass long enough for worker threads writes the same file as a pass on one thread: over
// several blocks, with records that are no ticket and blue parts as typed.
TEST(FilterPassThreads, WorkersWriteTheSameFile)
{
    TicketFixture f;
    f.folder.writeLines(QStringLiteral("data/data_ssq.txt"), sampleDrawLines(30));
    loaddata(f.state, QStringLiteral("500"));
    QStringList tickets;
    int n = 0;
    int r[6];
    for (r[0] = 1; r[0] <= 15; ++r[0])
        for (r[1] = r[0] + 1; r[1] <= 16; ++r[1])
            for (r[2] = r[1] + 1; r[2] <= 17; ++r[2])
                for (r[3] = r[2] + 1; r[3] <= 18; ++r[3])
                    for (r[4] = r[3] + 1; r[4] <= 19; ++r[4])
                        for (r[5] = r[4] + 1; r[5] <= 20; ++r[5]) {
                            QString t;
                            for (int v : r) t += QStringLiteral("%1 ").arg(v, 2, 10, QLatin1Char('0'));
                            // Tickets 7, 14, 21 and so on get two blues with uneven spacing; the
                            // rest get blue 01.
                            t += ++n % 7 ? QStringLiteral("+ 01") : QStringLiteral("+  05 12 ");
                            tickets << t;
                            if (n % 1001 == 0) tickets << QStringLiteral("no ticket");
                        }
    // Choosing 6 of 20 reds gives 38,760 tickets; 38 stray records, one after each 1001st ticket,
    // bring the list to 38,798.
    ASSERT_GT(tickets.size(), 38760);
    ConditionSet c;
    c.group = {true, QStringLiteral("01 02 03:0-2;")};
    c.distance = {true, QStringLiteral("B>YnnnnY|") + QStringLiteral("8,9,10,11,12,13,14,15,16,17,18,19;")};
    // Two blues read as one number, 05 12 as 512, so 517 matches such a ticket when its second red
    // is 5.
    c.formula = {true, QStringLiteral("R2+B1=5,6,7,8,9,10,11,12,13,14,15,16,517"), false, nullptr};
    QByteArray single;
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        makeCurrentTickets(f.state, tickets);
        const FilterPassResult r = runFilterPass(f.state, c, {}, filterTests(), threads);
        ASSERT_TRUE(r.replaced);
        // Both bounds together show that the conditions keep some tickets and drop others, so
        // equal files mean more than two empty or two untouched lists.
        EXPECT_GT(r.count, 1000);
        EXPECT_LT(r.count, tickets.size() - 1000);
        const QByteArray bytes = fileBytes(f.state.ticket_file_path);
        if (threads == 1)
            single = bytes;
        else
            EXPECT_TRUE(bytes == single);
    }
}

}  // namespace
}  // namespace xylp::test
