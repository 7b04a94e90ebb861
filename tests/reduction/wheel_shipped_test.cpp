// The shipped wheel tables: every one is present, well formed, and keeps its guarantee exactly.
#include "reduction/wheel_builder.h"
#include "reduction/wheel_table.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace xylp::test {
namespace {

QString shippedFolder() { return QStringLiteral(XYLP_SOURCE_DIR "/program"); }

std::vector<WheelTicket> shipped(int n, int x, int y)
{
    QString error;
    const auto t = readWheelTable(wheelTablePath(shippedFolder(), n, x, y), n, &error);
    EXPECT_TRUE(t) << qPrintable(error);
    return t.value_or(std::vector<WheelTicket>{});
}

TEST(ShippedWheels, EveryTableKeepsItsGuarantee)
{
    for (int n = kWheelMinReds; n <= kWheelMaxReds; ++n)
        for (int x = kWheelMinHit; x <= kWheelMaxHit; ++x)
            for (int y = 2; y <= std::min(x, kWheelMaxKept); ++y) {
                SCOPED_TRACE(wheelTableFileName(n, x, y).toStdString());
                const auto table = shipped(n, x, y);
                const WheelCheck c = verifyWheel(n, x, y, table);
                EXPECT_TRUE(c.ok) << qPrintable(c.problem);
                EXPECT_GE(table.size(), wheelLowerBound(n, x, y));
            }
}

TEST(ShippedWheels, TablesKnownToBeSmallestHaveTheSmallestSize)
{
    // Steiner systems and the exact small cases: no table can be smaller.
    struct Case {
        int n, x, y;
        std::size_t size;
    };
    const Case cases[] = {
        {22, 3, 3, 77}, {26, 3, 3, 130}, {31, 2, 2, 31}, {33, 2, 2, 39}, {8, 6, 5, 4}, {9, 6, 4, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(shipped(c.n, c.x, c.y).size(), c.size) << c.n << c.x << c.y;
    // One ticket exactly while n <= 6 + x - y.
    for (int x = kWheelMinHit; x <= kWheelMaxHit; ++x)
        for (int y = 2; y <= std::min(x, kWheelMaxKept); ++y)
            for (int n = kWheelMinReds; n <= 6 + x - y; ++n) EXPECT_EQ(shipped(n, x, y).size(), 1u) << n << x << y;
}

TEST(ShippedWheels, FilesUseTheLineLayout)
{
    // Twelve digits and CR LF on every line, nothing else.
    for (auto [n, x, y] : {std::tuple{8, 2, 2}, {10, 6, 5}, {33, 5, 5}, {20, 4, 3}}) {
        QFile f(wheelTablePath(shippedFolder(), n, x, y));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_EQ(bytes.size() % 14, 0);
        for (qsizetype at = 0; at < bytes.size(); at += 14) {
            for (int k = 0; k < 12; ++k) ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(bytes[at + k])));
            ASSERT_EQ(bytes.mid(at + 12, 2), QByteArray("\r\n"));
        }
    }
}

TEST(ShippedWheels, NoTableIsLargerThanOneThatAlsoServes)
{
    // A table serves as well for one red less, for 中 one more and for 保 one less.
    std::map<std::tuple<int, int, int>, std::size_t> size;
    for (int n = kWheelMinReds; n <= kWheelMaxReds; ++n)
        for (int x = kWheelMinHit; x <= kWheelMaxHit; ++x)
            for (int y = 2; y <= std::min(x, kWheelMaxKept); ++y) size[{n, x, y}] = shipped(n, x, y).size();
    for (const auto& [key, s] : size) {
        const auto [n, x, y] = key;
        for (auto other : {std::tuple{n + 1, x, y}, {n, x - 1, y}, {n, x, y + 1}})
            if (size.count(other)) {
                EXPECT_LE(s, size[other]) << qPrintable(wheelTableFileName(n, x, y));
            }
    }
}

}  // namespace
}  // namespace xylp::test
