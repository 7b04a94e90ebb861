/*
 * Checks how the parameter and plan databases are created, completed, reused or refused at start,
 * and how the parameter rows and the database password reach their users. The fixture's tests call
 * ensureDatabases in a temporary folder, then open the files with the same password and compare
 * columns and rows. Some change the stored data through a recordset or plain SQL and then run
 * ensureDatabases or loadParameterRows again; the latter finds its file through the folder and
 * password held in SharedState. The password test works on settings stores and opens no database.
 */
#include "core/databases.h"
#include "core/shared_state.h"
#include "platform/settings_store.h"
#include "support/temp_program.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace xylp {
namespace {

const QString kPassword = QStringLiteral("0123456789abcdef0123456789abcdef");

// The columns both formula tables must have, in stored order. The lists are compared whole, so a
// renamed, missing, extra or moved column fails the test.
QStringList formulaFields()
{
    return {QStringLiteral("ID"),          QStringLiteral("GongShi"),     QStringLiteral("GongShiName"),
            QStringLiteral("QuShuSheZhi"), QStringLiteral("ZhuLeiXing"),  QStringLiteral("ZhiLeiXing"),
            QStringLiteral("SortResult"),  QStringLiteral("PrevOrLaterNum"), QStringLiteral("DelXiaoShu"),
            QStringLiteral("ResultReplace"), QStringLiteral("CaiPiaoLeiXing")};
}

// Every row of a table, each as its values from position `from` on, in stored order.
std::vector<QVariantList> rowsOf(Database& db, const QString& table, int from = 0)
{
    std::vector<QVariantList> out;
    auto rs = db.openRecordset(table);
    // A table that cannot be opened gives the same empty result as a table without rows, so a test
    // for emptiness should also check that the table is there, as the formula tables' column check
    // does.
    if (!rs) return out;
    for (rs->moveFirst(); !rs->isEOF(); rs->moveNext()) {
        QVariantList row;
        for (int i = from; i < rs->fieldCount(); ++i) row << rs->field(i);
        out.push_back(row);
    }
    return out;
}

// The initializer list turns whole numbers such as 5 into doubles, so the expected values enter
// the list as the number type the parameter columns are compared in.
QVariantList numbers(std::initializer_list<double> values)
{
    QVariantList out;
    for (double v : values) out << v;
    return out;
}

// GoogleTest builds a new fixture object for each test, so a file changed or dropped in one test
// does not reach the next.
class DatabasesTest : public ::testing::Test {
protected:
    QString data() const { return folder.file(QStringLiteral("data")); }
    bool ensure(QString* error = nullptr) { return ensureDatabases(data(), kPassword, error); }
    test::TempProgramFolder folder;
};

TEST_F(DatabasesTest, FirstStartCreatesBothFilesWithEveryTableAndDefaultRow)
{
    QString error;
    ASSERT_TRUE(ensure(&error)) << error.toStdString();

    auto fnc = openParamDb(data(), kPassword, &error);
    // An ASSERT rather than an EXPECT: the handle is dereferenced below, so the test has to end
    // here when the open fails.
    ASSERT_TRUE(fnc) << error.toStdString();
    // 参数: key at position 0, the rows in the order weights, strength periods, KDJ, ten values.
    const auto params = rowsOf(*fnc, QStringLiteral("参数"), 1);
    ASSERT_EQ(params.size(), 4u);
    // The key is already cut off, so index 0 is the row's first value. This row has nine weights,
    // the next two have three values each; mid leaves the columns behind them out of the
    // comparison.
    EXPECT_EQ(params[0].mid(0, 9), numbers({5, 5, 1, 5, 5, -5, 5, 5, 5}));
    EXPECT_EQ(params[1].mid(0, 3), numbers({5, 8, 13}));
    EXPECT_EQ(params[2].mid(0, 3), numbers({3, 3, 3}));
    // Compared without mid, so this also proves that the table has exactly ten value columns after
    // the key.
    EXPECT_EQ(params[3], numbers({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // 缩水条件: one record, the 36 bound fields by name.
    EXPECT_EQ(fnc->columnNames(QStringLiteral("缩水条件")), reductionConditionFields());
    // The expected column list comes from the code under test, so its size and two of its names
    // are pinned here; otherwise a field lost from the list and the table together would go
    // unnoticed.
    EXPECT_EQ(reductionConditionFields().size(), 36);
    EXPECT_TRUE(reductionConditionFields().contains(QStringLiteral("AC值1")));
    EXPECT_TRUE(reductionConditionFields().contains(QStringLiteral("合数和2")));
    const auto conditions = rowsOf(*fnc, QStringLiteral("缩水条件"));
    ASSERT_EQ(conditions.size(), 1u);
    EXPECT_EQ(conditions[0].size(), 36);

    // The formula library: GongShi at position 1 in both tables, no formulas yet.
    for (const QString& table : {QStringLiteral("GongShi"), QStringLiteral("公式")}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(fnc->columnNames(table), formulaFields());
        EXPECT_TRUE(rowsOf(*fnc, table).empty());
    }

    auto plan = openPlanDb(data(), kPassword, &error);
    ASSERT_TRUE(plan) << error.toStdString();
    const auto slotRows = rowsOf(*plan, QStringLiteral("参数"));
    ASSERT_EQ(slotRows.size(), 1u);
    EXPECT_EQ(plan->columnNames(QStringLiteral("参数")),
              (QStringList{QStringLiteral("参数1"), QStringLiteral("参数2"), QStringLiteral("参数3")}));
    // The first plan column packs eleven values into one comma-separated text. split keeps empty
    // parts, so the number of commas is what counts here.
    EXPECT_EQ(slotRows[0][0].toString().split(u',').size(), 11);
    const auto texts = rowsOf(*plan, QStringLiteral("追号条件"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(plan->columnNames(QStringLiteral("追号条件")),
              (QStringList{QStringLiteral("条件25"), QStringLiteral("条件26"), QStringLiteral("条件27"),
                           QStringLiteral("条件28"), QStringLiteral("条件29")}));
    EXPECT_EQ(texts[0][0].toString(), QStringLiteral("星渊罗盘"));
    EXPECT_EQ(texts[0][1].toString(), QStringLiteral("中"));
    EXPECT_EQ(texts[0][2].toString(), QStringLiteral("挂"));
    EXPECT_EQ(texts[0][3].toString(), QStringLiteral("《星渊罗盘双色球版》100元/年"));
    EXPECT_EQ(texts[0][4].toString(), QString());
}

TEST_F(DatabasesTest, SecondStartReusesTheFilesAndKeepsChangedValues)
{
    ASSERT_TRUE(ensure());
    {
        // Both handles live only in this block. They are closed before the file bytes are read
        // below, so the snapshots are taken after the changes have ended.
        auto fnc = openParamDb(data(), kPassword);
        auto rs = fnc->openRecordset(QStringLiteral("参数"));
        ASSERT_TRUE(rs->edit());
        // Position 0 is the key, so position 3 is the third value. The default there is 1; the 9
        // must come back as score_weights[3] after the second start.
        ASSERT_TRUE(rs->setField(3, 9.0));  // rule 3's weight
        ASSERT_TRUE(rs->update());
        auto plan = openPlanDb(data(), kPassword);
        auto texts = plan->openRecordset(QStringLiteral("追号条件"));
        ASSERT_TRUE(texts->edit());
        ASSERT_TRUE(texts->setField(QStringLiteral("条件25"), QStringLiteral("我的计划")));
        ASSERT_TRUE(texts->update());
    }
    // Whole files are compared, not only values: a second start that rewrote a file with equal
    // contents but different bytes would fail as well.
    const QByteArray fncBefore = folder.readBytes(QStringLiteral("data/fnc.db"));
    const QByteArray planBefore = folder.readBytes(QStringLiteral("data/fnc_xj.db"));

    QString error;
    ASSERT_TRUE(ensure(&error)) << error.toStdString();
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/fnc.db")), fncBefore);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/fnc_xj.db")), planBefore);

    SharedState state;
    state.program_folder = folder.path();
    state.db_password = kPassword;
    ASSERT_TRUE(loadParameterRows(state, &error)) << error.toStdString();
    EXPECT_EQ(state.score_weights[3], 9.0);
    auto plan = openPlanDb(data(), kPassword);
    EXPECT_EQ(rowsOf(*plan, QStringLiteral("追号条件"))[0][0].toString(), QStringLiteral("我的计划"));
}

// Three kinds of loss are made at once: a table that is gone, a table without its row, and a table
// with only some of its rows. A changed value in a surviving row shows that the repair does not
// fall back to defaults for what is still there.
TEST_F(DatabasesTest, MissingTablesAndRowsAreAddedWithoutTouchingTheRest)
{
    ASSERT_TRUE(ensure());
    {
        auto fnc = openParamDb(data(), kPassword);
        ASSERT_TRUE(fnc->exec(QStringLiteral("DROP TABLE \"公式\"")));
        ASSERT_TRUE(fnc->exec(QStringLiteral("DELETE FROM \"缩水条件\"")));
        // Takes away the third and fourth of the four rows, which are the KDJ row and the row of
        // ten values.
        ASSERT_TRUE(fnc->exec(QStringLiteral("DELETE FROM \"参数\" WHERE \"编号\" > 2")));
        ASSERT_TRUE(fnc->exec(QStringLiteral("UPDATE \"参数\" SET \"值1\" = 7 WHERE \"编号\" = 1")));
    }
    QString error;
    ASSERT_TRUE(ensure(&error)) << error.toStdString();
    auto fnc = openParamDb(data(), kPassword);
    EXPECT_TRUE(fnc->hasTable(QStringLiteral("公式")));
    EXPECT_EQ(rowsOf(*fnc, QStringLiteral("缩水条件")).size(), 1u);
    const auto params = rowsOf(*fnc, QStringLiteral("参数"), 1);
    ASSERT_EQ(params.size(), 4u);
    // The default is 5, so 7 can only be the value set before the second start.
    EXPECT_EQ(params[0][0].toDouble(), 7.0);  // kept
    // Index 2 holding the KDJ defaults shows that the added rows follow the two that were left,
    // which matters because the rows are told apart by their order.
    EXPECT_EQ(params[2].mid(0, 3), numbers({3, 3, 3}));  // added in order
}

TEST_F(DatabasesTest, ParameterRowsReachTheSharedState)
{
    ASSERT_TRUE(ensure());
    SharedState state;
    state.program_folder = folder.path();
    state.db_password = kPassword;
    ASSERT_TRUE(loadParameterRows(state));
    // A row's value n lands in element n and element 0 stays 0, so the arrays are one longer than
    // the values they hold. The sixth weight, -5, is therefore score_weights[6].
    EXPECT_EQ(state.score_weights, (std::array<double, 10>{0, 5, 5, 1, 5, 5, -5, 5, 5, 5}));
    EXPECT_EQ(state.rsi_periods, (std::array<double, 4>{0, 5, 8, 13}));
    EXPECT_EQ(state.kdj_params, (std::array<double, 4>{0, 3, 3, 3}));
    EXPECT_EQ(state.fnc_params_row4, (std::array<double, 11>{}));

    // Fewer rows: the missing rows read as 0; a wrong password reads nothing and says why.
    auto fnc = openParamDb(data(), kPassword);
    ASSERT_TRUE(fnc->exec(QStringLiteral("DELETE FROM \"参数\" WHERE \"编号\" >= 2")));
    // Closes the test's own handle before loadParameterRows opens the same file.
    fnc.reset();
    ASSERT_TRUE(loadParameterRows(state));
    // Row 1 is still in the file and is read again, while the strength periods go from 5, 8, 13
    // back to 0: a missing row clears what an earlier load left behind.
    EXPECT_EQ(state.score_weights[6], -5.0);
    EXPECT_EQ(state.rsi_periods, (std::array<double, 4>{}));
    state.db_password = QStringLiteral("wrong");
    QString error;
    EXPECT_FALSE(loadParameterRows(state, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("fnc.db")));
    // The weights were filled by the load before, so zeros here show that a failed load clears
    // them instead of keeping old values.
    EXPECT_EQ(state.score_weights, (std::array<double, 10>{}));
}

// A file that cannot be opened stops the start with one message and changes no file: neither the
// one that failed nor the other one, and a missing one is not created either.
TEST_F(DatabasesTest, UnopenableFileGivesOneMessageAndChangesNoFile)
{
    // Fixed bytes that repeat every 256, starting 7, 138, 13, so a failing run can be repeated
    // exactly. They replace the whole database file.
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i) junk[i] = char((i * 131 + 7) & 0xff);

    // The list named holds the files the message must mention, and its length is also the number
    // of failures expected in that message.
    struct Case {
        const char* name;
        bool damageFnc, damagePlan, removePlan;
        QString password;
        QStringList named;
    } cases[] = {
        {"wrong password", false, false, false, QStringLiteral("other"), {kParamDbFileName, kPlanDbFileName}},
        {"damaged parameter file", true, false, false, kPassword, {kParamDbFileName}},
        {"damaged plan file", false, true, false, kPassword, {kPlanDbFileName}},
        {"damaged file, other missing", true, false, true, kPassword, {kParamDbFileName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder f;
        const QString dataFolder = f.file(QStringLiteral("data"));
        // The files are made with the good password before the case does its damage, so in the
        // wrong-password case the password is the only thing that differs.
        ASSERT_TRUE(ensureDatabases(dataFolder, kPassword, nullptr));
        if (c.damageFnc) f.writeBytes(QStringLiteral("data/fnc.db"), junk);
        if (c.damagePlan) f.writeBytes(QStringLiteral("data/fnc_xj.db"), junk);
        if (c.removePlan) QFile::remove(f.file(QStringLiteral("data/fnc_xj.db")));
        const QByteArray fncBefore = f.readBytes(QStringLiteral("data/fnc.db"));
        const QByteArray planBefore = c.removePlan ? QByteArray() : f.readBytes(QStringLiteral("data/fnc_xj.db"));

        QString error;
        EXPECT_FALSE(ensureDatabases(dataFolder, c.password, &error));
        for (const QString& name : c.named) EXPECT_TRUE(error.contains(name)) << error.toStdString();
        // One phrase per file that fails: two for the wrong password, one for each damaged file.
        // In the last case the missing plan file adds none.
        EXPECT_EQ(error.count(QStringLiteral("无法打开")), c.named.size()) << error.toStdString();
        EXPECT_EQ(f.readBytes(QStringLiteral("data/fnc.db")), fncBefore);
        // Where the plan file was removed it must still be missing, although ensureDatabases
        // creates it in an intact folder. Creation therefore has to wait until the existing files
        // have opened.
        EXPECT_EQ(QFile::exists(f.file(QStringLiteral("data/fnc_xj.db"))), !c.removePlan);
        if (!c.removePlan) {
            EXPECT_EQ(f.readBytes(QStringLiteral("data/fnc_xj.db")), planBefore);
        }
    }
}

TEST_F(DatabasesTest, MissingDataFolderIsReported)
{
    QString error;
    const QString missing = folder.file(QStringLiteral("nowhere"));
    EXPECT_FALSE(ensureDatabases(missing, kPassword, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nowhere")));
    // The folder itself is not created as a side effect of the failed start.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(DatabasePassword, MadeOnceKeptInTheSettingsAndRandom)
{
    test::TempProgramFolder a, b;
    SettingsStore storeA(a.file(QStringLiteral("config")));
    SettingsStore storeB(b.file(QStringLiteral("config")));
    const QString first = ensureDatabasePassword(storeA, a.file(QStringLiteral("data")));
    // 64 lowercase hexadecimal digits, which is 256 bits written as text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(storeA.value(QStringLiteral("xylp_ssq"), QStringLiteral("CfgRoot"), QStringLiteral("dbpwd")), first);
    EXPECT_EQ(ensureDatabasePassword(storeA, a.file(QStringLiteral("data"))), first);
    // A new store over the same folder has to find the password, which shows that it was written
    // out and is not just held by the first store object.
    EXPECT_EQ(SettingsStore(a.file(QStringLiteral("config"))).value(QStringLiteral("xylp_ssq"), QStringLiteral("CfgRoot"),
                                                                     QStringLiteral("dbpwd")),
              first);
    EXPECT_NE(ensureDatabasePassword(storeB, b.file(QStringLiteral("data"))), first);

    // A stored password is used as it is.
    storeB.setValue(QStringLiteral("xylp_ssq"), QStringLiteral("CfgRoot"), QStringLiteral("dbpwd"), QStringLiteral("mine"));
    EXPECT_EQ(ensureDatabasePassword(storeB, b.file(QStringLiteral("data"))), QStringLiteral("mine"));

    // A store that cannot be written gives no password and a message.
    a.writeBytes(QStringLiteral("blocked"), "a file where the folder should be");
    SettingsStore blocked(a.file(QStringLiteral("blocked")));
    QString error;
    EXPECT_TRUE(ensureDatabasePassword(blocked, a.file(QStringLiteral("data")), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace xylp
