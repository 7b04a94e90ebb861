// Writing chart bounds into 缩水条件 by field name.
#include "charts/template/condition_bounds.h"
#include "core/databases.h"
#include "support/temp_program.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

// These tests write a pair of bounds through writeConditionBounds into a parameter database inside
// a temporary folder, then read single fields back through stored(). stored() opens the database
// anew for each field, so a check sees what was really saved. A test has to put a database in
// place itself, through ensureDatabases or by hand, because the write fails without one.
const QString kPassword = QStringLiteral("charts-test-password");

class ConditionBoundsTest : public ::testing::Test {
protected:
    QString data() const { return folder.file(QStringLiteral("data")); }
    // Returns an invalid QVariant when the database or table does not open; toInt() of that is 0,
    // so the checks for nonzero values are the ones that prove a read took place.
    QVariant stored(const QString& field)
    {
        auto db = openParamDb(data(), kPassword);
        if (!db) return {};
        auto rs = db->openRecordset(kConditionsTable);
        if (!rs) return {};
        rs->moveFirst();
        return rs->field(field);
    }
    test::TempProgramFolder folder;
};

TEST_F(ConditionBoundsTest, WritesLowerAndUpperAndLeavesEveryOtherFieldAlone)
{
    ASSERT_TRUE(ensureDatabases(data(), kPassword));
    QString error;
    ASSERT_TRUE(writeConditionBounds(data(), kPassword, QStringLiteral("AC值"), 3, 9, &error)) << error.toStdString();
    EXPECT_EQ(stored(QStringLiteral("AC值1")).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("AC值2")).toInt(), 9);
    // This relies on a fresh table whose single row holds 0 in the other fields.
    for (const QString& f : reductionConditionFields()) {
        if (!f.startsWith(QStringLiteral("AC值"))) { EXPECT_EQ(stored(f).toInt(), 0) << f.toStdString(); }
    }
    // An upper bound of 0 keeps the stored one.
    ASSERT_TRUE(writeConditionBounds(data(), kPassword, QStringLiteral("AC值"), 0, 0));
    // The zero lower bound is written over the 3, while the upper field still holds the 9 of the
    // first call.
    EXPECT_EQ(stored(QStringLiteral("AC值1")).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("AC值2")).toInt(), 9);
}

TEST_F(ConditionBoundsTest, FieldsAreFoundByNameWhateverTheColumnOrder)
{
    {
        // The inner block ends db's lifetime before writeConditionBounds opens the same database.
        Database db;
        ASSERT_TRUE(db.open(paramDbPath(data()), kPassword, Database::OpenMode::Create));
        // The upper column comes first and a foreign one sits in between, so a writer going by
        // position would hit the wrong fields: 1, 2, 3 must become 8, 2, 4.
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE 缩水条件 (AC值2 NUMERIC, 极差1 NUMERIC, AC值1 NUMERIC)")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO 缩水条件 VALUES (1, 2, 3)")));
    }
    ASSERT_TRUE(writeConditionBounds(data(), kPassword, QStringLiteral("AC值"), 4, 8));
    EXPECT_EQ(stored(QStringLiteral("AC值1")).toInt(), 4);
    EXPECT_EQ(stored(QStringLiteral("AC值2")).toInt(), 8);
    EXPECT_EQ(stored(QStringLiteral("极差1")).toInt(), 2);
}

TEST_F(ConditionBoundsTest, FailuresWriteNothingAndSayWhy)
{
    QString error;
    EXPECT_FALSE(writeConditionBounds(data(), kPassword, QStringLiteral("AC值"), 1, 2, &error));  // no database
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(ensureDatabases(data(), kPassword));
    // Cleared so that the next non-empty check can only be met by a message from the next call.
    error.clear();
    EXPECT_FALSE(writeConditionBounds(data(), QStringLiteral("wrong"), QStringLiteral("AC值"), 1, 2, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // The name has to be the pair's base without its 1 or 2; a full column name is refused.
    EXPECT_FALSE(writeConditionBounds(data(), kPassword, QStringLiteral("AC值1"), 1, 2, &error));
    EXPECT_FALSE(error.isEmpty());
    {
        auto db = openParamDb(data(), kPassword);
        // Without a row there is nothing to hold the bounds, and the call must report failure.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM 缩水条件")));
    }
    EXPECT_FALSE(writeConditionBounds(data(), kPassword, QStringLiteral("AC值"), 1, 2, &error));
}

}  // namespace
}  // namespace xylp
