/*
 * Checks a virtual grid against a counting source: header and cell reads, positions out of range,
 * colours, the accessible table and an emptied source.
 */
#include "platform/ui/virtual_grid.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// A grid of two million rows that asks its source only for what is read.
TEST(VirtualGrid, RowsComeFromTheSourceWithTextsColoursAndAccessibility)
{
    VirtualGrid grid;
    grid.setHeaders({QStringLiteral("注号"), QStringLiteral("号码")});
    long long asked = 0;
    VirtualGrid::Source source;
    source.rows = 2000000;
    source.text = [&asked](long long i, int col) {
        ++asked;
        return col == 0 ? QString::number(i + 1) : QStringLiteral("row %1").arg(i);
    };
    source.background = [](long long i, int) { return i % 2 ? rgb(0, 200, 200) : Colour(0); };
    grid.setSource(source);
    grid.resize(300, 200);
    grid.show();

    // The header is grid row 0, so source row i is grid row i + 1: 2000000 source rows make
    // 2000001, the last being 2000000.
    EXPECT_EQ(grid.Rows(), 2000001);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("号码"));
    EXPECT_EQ(grid.TextMatrix(2000000, 0), QStringLiteral("2000000"));
    EXPECT_EQ(grid.TextMatrix(2000001, 0), QString());
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
    // Grid row 2 is source row 1, which is odd and so coloured; grid row 1 is source row 0.
    EXPECT_EQ(grid.CellBackColor(2, 1), rgb(0, 200, 200));
    EXPECT_EQ(grid.CellBackColor(1, 1), 0u);
    // Reading every row even once would ask at least 2000000 times.
    EXPECT_LT(asked, 1000);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(iface && iface->tableInterface());
    // Accessible rows leave the header out: row 5 here is source row 5, which TextMatrix has as
    // row 6.
    EXPECT_EQ(iface->tableInterface()->cellAt(5, 1)->text(QAccessible::Name), QStringLiteral("row 5"));

    // Without a source the header row remains.
    grid.setSource({});
    EXPECT_EQ(grid.Rows(), 1);
}

}  // namespace
}  // namespace xylp::test
