#include "platform/database.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace xylp {
namespace {

const QString kPassword = QStringLiteral("s3cret-口令");

// A message holds no English once the file it names is taken out (the engine's own texts are).
bool inChineseOnly(QString message, const QString& path)
{
    if (!path.isEmpty()) message.remove(QDir::toNativeSeparators(path));
    return !message.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// A fresh encrypted database with one table of Chinese names: 编号 (key), 名称 (text), 数值 (real).
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folder.file(QStringLiteral("data/t.db"));
        ASSERT_TRUE(db.open(path, kPassword, Database::OpenMode::Create)) << db.lastError().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral(
            "CREATE TABLE \"参数\" (\"编号\" INTEGER PRIMARY KEY, \"名称\" TEXT, \"数值\" REAL)")));
    }
    void addRows(const QStringList& names)
    {
        auto rs = db.openRecordset(QStringLiteral("参数"));
        ASSERT_TRUE(rs);
        for (int i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(rs->addNew());
            ASSERT_TRUE(rs->setField(QStringLiteral("名称"), names[i]));
            ASSERT_TRUE(rs->setField(2, double(i + 1) / 2));
            ASSERT_TRUE(rs->update()) << rs->lastError().toStdString();
        }
    }
    QStringList namesInOrder(Recordset& rs)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) out << rs.field(QStringLiteral("名称")).toString();
        return out;
    }

    test::TempProgramFolder folder;
    QString path;
    Database db;
};

TEST_F(DatabaseTest, AddEditDeleteAndRequeryRoundTrip)
{
    addRows({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    auto rs = db.openRecordset(QStringLiteral("参数"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->fieldNames(), (QStringList{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数值")}));
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(namesInOrder(*rs), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));

    // Position 0 is the first column of the table; the key was given by the table.
    rs->moveFirst();
    EXPECT_EQ(rs->field(0).toLongLong(), 1);
    EXPECT_EQ(rs->field(2).toDouble(), 0.5);

    // Edit by name on row 1 and by position on row 2, each with its own update.
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setField(QStringLiteral("名称"), QStringLiteral("甲改")));
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("甲改"));  // the edit buffer reads back
    ASSERT_TRUE(rs->update());
    rs->moveNext();
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setField(2, -5));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->field(QStringLiteral("数值")).toDouble(), -5.0);

    // Delete the third row: it stays current but empty until the next move.
    rs->moveLast();
    ASSERT_TRUE(rs->deleteCurrent());
    EXPECT_FALSE(rs->field(1).isValid());
    EXPECT_EQ(rs->recordCount(), 2);
    rs->moveNext();
    EXPECT_TRUE(rs->isEOF());

    // A second recordset and a requery both see the table as written.
    auto other = db.openRecordset(QStringLiteral("参数"));
    ASSERT_TRUE(other);
    EXPECT_EQ(namesInOrder(*other), (QStringList{QStringLiteral("甲改"), QStringLiteral("乙")}));
    ASSERT_TRUE(rs->requery());
    EXPECT_EQ(rs->recordCount(), 2);
    rs->moveLast();
    EXPECT_EQ(rs->field(QStringLiteral("数值")).toDouble(), -5.0);
}

TEST_F(DatabaseTest, TextThatLooksLikeSqlIsStoredVerbatim)
{
    const QStringList texts = {
        QStringLiteral("x'); DROP TABLE \"参数\"; --"),
        QStringLiteral("a\"b'c"),
        QStringLiteral(""),
        QStringLiteral("?,?;"),
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("甲\"; DROP TABLE \"参数\"; --"),
    };
    addRows(texts);
    // A filter value is matched literally: each text finds its own row and no other.
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        auto rs = db.openRecordset(QStringLiteral("参数"), {{QStringLiteral("名称"), text}});
        ASSERT_TRUE(rs) << db.lastError().toStdString();
        EXPECT_EQ(rs->recordCount(), 1);
        EXPECT_EQ(rs->field(1).toString(), text);
    }
    EXPECT_TRUE(db.hasTable(QStringLiteral("参数")));
    auto all = db.openRecordset(QStringLiteral("参数"));
    EXPECT_EQ(namesInOrder(*all), texts);
}

// Filters and orders name columns of the table, in any letter case; any other name, SQL text
// among them, is refused before a query is made, and the table stays as it was.
TEST_F(DatabaseTest, FilterAndOrderTakeOnlyTheTablesColumns)
{
    addRows({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("乙")});
    auto rs = db.openRecordset(QStringLiteral("参数"), {{QStringLiteral("名称"), QStringLiteral("乙")}},
                               {{QStringLiteral("数值"), true}});
    ASSERT_TRUE(rs) << db.lastError().toStdString();
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->field(QStringLiteral("编号")).toLongLong(), 3);
    // A requery keeps the filter: a new matching row joins, another does not.
    addRows({QStringLiteral("乙"), QStringLiteral("丙")});
    ASSERT_TRUE(rs->requery());
    EXPECT_EQ(rs->recordCount(), 3);
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE k (t TEXT)")));
    EXPECT_TRUE(db.openRecordset(QStringLiteral("k"), {{QStringLiteral("T"), 1}}, {{QStringLiteral("T")}}));

    const QStringList refused = {
        QStringLiteral("没有"),
        QStringLiteral("\"编号\" DESC"),
        QStringLiteral("名称\" = '' OR 1=1; DROP TABLE \"参数\"; --"),
        QStringLiteral("1); DROP TABLE \"参数\"; --"),
        QStringLiteral("rowid"),
    };
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(db.openRecordset(QStringLiteral("参数"), {{name, 1}}));
        EXPECT_TRUE(db.lastError().contains(name));
        EXPECT_FALSE(db.openRecordset(QStringLiteral("参数"), {}, {{name}}));
        EXPECT_TRUE(db.lastError().contains(name));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"参数\"")).value(), 5);
}

TEST_F(DatabaseTest, MovesAndEndFlags)
{
    auto empty = db.openRecordset(QStringLiteral("参数"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEOF());
    EXPECT_TRUE(empty->isBOF());
    EXPECT_FALSE(empty->edit());
    EXPECT_FALSE(empty->field(0).isValid());

    addRows({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    auto rs = db.openRecordset(QStringLiteral("参数"), {}, {{QStringLiteral("编号"), true}});
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->isBOF());
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("三"));
    rs->movePrevious();
    EXPECT_TRUE(rs->isBOF());
    EXPECT_FALSE(rs->isEOF());
    rs->moveNext();
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("三"));
    rs->moveLast();
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("一"));
    rs->moveNext();
    EXPECT_TRUE(rs->isEOF());
    rs->moveNext();  // past the end: refused, stays at EOF
    EXPECT_TRUE(rs->isEOF());
    EXPECT_FALSE(rs->field(0).isValid());

    // Deleting the middle row: the next move skips it.
    rs->moveFirst();
    rs->moveNext();
    ASSERT_TRUE(rs->deleteCurrent());
    rs->movePrevious();
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("三"));
    rs->moveNext();
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("一"));
}

TEST_F(DatabaseTest, AddNewKeepsTheCurrentRecordAndAppendsTheNewOne)
{
    addRows({QStringLiteral("一")});
    auto rs = db.openRecordset(QStringLiteral("参数"));
    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setField(1, QStringLiteral("新")));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("一"));
    rs->moveLast();
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("新"));
    EXPECT_EQ(rs->field(0).toLongLong(), 2);
    EXPECT_FALSE(rs->field(2).isValid());  // not given: NULL
}

TEST_F(DatabaseTest, MisuseIsRefusedWithAMessage)
{
    addRows({QStringLiteral("一")});
    auto rs = db.openRecordset(QStringLiteral("参数"));
    EXPECT_FALSE(rs->setField(1, QStringLiteral("x")));  // no edit started
    EXPECT_FALSE(rs->update());
    ASSERT_TRUE(rs->edit());
    EXPECT_FALSE(rs->setField(QStringLiteral("没有"), 1));
    EXPECT_FALSE(rs->setField(3, 1));
    EXPECT_FALSE(rs->setField(-1, 1));
    EXPECT_TRUE(rs->lastError().contains(QStringLiteral("参数")));
    rs->moveFirst();  // a move drops the edit
    EXPECT_FALSE(rs->update());

    EXPECT_FALSE(db.openRecordset(QStringLiteral("没有这张表")));
    EXPECT_TRUE(db.lastError().contains(path.section(u'/', -1)));
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT ?"), {1, 2}));

    // A recordset outliving its database fails cleanly.
    db.close();
    EXPECT_FALSE(rs->edit());
    EXPECT_FALSE(rs->requery());
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT 1")));
}

TEST_F(DatabaseTest, ValuesKeepTheirKind)
{
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE k (t TEXT, n NUMERIC, r REAL, b BLOB, x)")));
    auto rs = db.openRecordset(QStringLiteral("k"));
    ASSERT_TRUE(rs->addNew());
    rs->setField(QStringLiteral("t"), 12);  // a TEXT column keeps the number as text
    rs->setField(QStringLiteral("n"), 7);
    rs->setField(QStringLiteral("r"), 7);
    rs->setField(QStringLiteral("b"), QByteArray("\x00\x01", 2));
    rs->setField(QStringLiteral("x"), QVariant());
    ASSERT_TRUE(rs->update());
    rs->moveFirst();
    EXPECT_EQ(rs->field(0), QVariant(QStringLiteral("12")));
    EXPECT_EQ(rs->field(1), QVariant(qlonglong(7)));
    EXPECT_EQ(rs->field(2), QVariant(7.0));
    EXPECT_EQ(rs->field(3), QVariant(QByteArray("\x00\x01", 2)));
    EXPECT_FALSE(rs->field(4).isValid());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM k WHERE t = ?"), {QStringLiteral("12")}).value(), 1);
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT t FROM k WHERE 0")).has_value());
}

TEST_F(DatabaseTest, TransactionRollsBackWhenTheWorkFails)
{
    EXPECT_FALSE(db.transaction([&] {
        return db.exec(QStringLiteral("INSERT INTO \"参数\" (\"名称\") VALUES ('a')")) && false;
    }));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"参数\"")).value(), 0);
    EXPECT_TRUE(db.transaction([&] { return db.exec(QStringLiteral("INSERT INTO \"参数\" (\"名称\") VALUES ('a')")); }));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"参数\"")).value(), 1);
}

TEST_F(DatabaseTest, FileIsEncryptedAndReopensOnlyWithItsPassword)
{
    addRows({QStringLiteral("明文标记")});
    db.close();
    const QByteArray bytes = folder.readBytes(QStringLiteral("data/t.db"));
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("明文标记").toUtf8()));

    Database again;
    ASSERT_TRUE(again.open(path, kPassword));
    auto rs = again.openRecordset(QStringLiteral("参数"));
    EXPECT_EQ(rs->field(QStringLiteral("名称")).toString(), QStringLiteral("明文标记"));
}

// A program folder may have a Chinese name (a user's folder, a copy named by hand): the database
// is made under exactly its name and reopens there.
TEST(DatabaseOpen, AFolderWithAChineseNameHoldsTheDatabase)
{
    test::TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("双色球数据/参数.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        Database db;
        ASSERT_TRUE(db.open(path, kPassword, Database::OpenMode::Create)) << db.lastError().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE \"参数\" (\"编号\" INTEGER PRIMARY KEY)")));
    }
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList({QStringLiteral("参数.db")}));
    Database again;
    EXPECT_TRUE(again.open(path, kPassword)) << again.lastError().toStdString();
    EXPECT_TRUE(again.openRecordset(QStringLiteral("参数")));
}

// Files that cannot be opened: the open fails with one message naming the file and the cause,
// and the file is left exactly as it was (or not created).
TEST(DatabaseOpen, FailuresNameTheFileAndLeaveItUntouched)
{
    test::TempProgramFolder folder;
    const QString good = folder.file(QStringLiteral("data/good.db"));
    {
        Database db;
        ASSERT_TRUE(db.open(good, kPassword, Database::OpenMode::Create));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (a)")));
    }
    QByteArray junk(8192, '\0');
    for (int i = 0; i < junk.size(); ++i) junk[i] = char((i * 37 + 11) & 0xff);
    folder.writeBytes(QStringLiteral("data/junk.db"), junk);
    folder.writeBytes(QStringLiteral("data/head.db"), QByteArray("SQLite format 3\0", 16) + junk);

    struct Case {
        const char* name;
        QString file;
        QString password;
        Database::OpenMode mode;
        QString cause;
    } cases[] = {
        {"wrong password", QStringLiteral("good.db"), QStringLiteral("wrong"), Database::OpenMode::Existing, QStringLiteral("密码不对")},
        {"wrong password, create mode", QStringLiteral("good.db"), QStringLiteral("wrong"), Database::OpenMode::Create, QStringLiteral("密码不对")},
        {"no password", QStringLiteral("good.db"), QString(), Database::OpenMode::Existing, QStringLiteral("密码不对")},
        {"damaged", QStringLiteral("junk.db"), kPassword, Database::OpenMode::Existing, QStringLiteral("损坏")},
        {"damaged plain header", QStringLiteral("head.db"), QString(), Database::OpenMode::Existing, QString()},
        {"missing", QStringLiteral("missing.db"), kPassword, Database::OpenMode::Existing, QStringLiteral("不存在")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rel = QStringLiteral("data/") + c.file;
        const QString full = folder.file(rel);
        const bool existed = QFile::exists(full);
        const QByteArray before = existed ? folder.readBytes(rel) : QByteArray();
        Database db;
        EXPECT_FALSE(db.open(full, c.password, c.mode));
        EXPECT_FALSE(db.isOpen());
        EXPECT_TRUE(db.lastError().contains(c.file)) << db.lastError().toStdString();
        EXPECT_TRUE(db.lastError().contains(c.cause)) << db.lastError().toStdString();
        EXPECT_TRUE(inChineseOnly(db.lastError(), full)) << db.lastError().toStdString();
        EXPECT_EQ(QFile::exists(full), existed);
        if (existed) {
            EXPECT_EQ(folder.readBytes(rel), before);
        }
    }

    // A file another connection holds locked is named as in use.
    Database holder;
    ASSERT_TRUE(holder.open(good, kPassword));
    ASSERT_TRUE(holder.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(holder.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
    Database waiting;
    EXPECT_FALSE(waiting.open(good, kPassword));
    EXPECT_TRUE(waiting.lastError().contains(QStringLiteral("文件正被使用"))) << waiting.lastError().toStdString();
    EXPECT_TRUE(inChineseOnly(waiting.lastError(), good)) << waiting.lastError().toStdString();
    EXPECT_TRUE(holder.exec(QStringLiteral("COMMIT")));
}

// The causes the program meets are told in Chinese, extended codes by their primary one, and a
// code without words of its own by its number.
TEST(DatabaseOpen, CausesAreToldInChinese)
{
    const std::pair<int, const char*> cases[] = {
        {SQLITE_NOTADB, "密码不对或文件已损坏"}, {SQLITE_READONLY, "文件是只读的"},
        {SQLITE_READONLY_DBMOVED, "文件是只读的"}, {SQLITE_BUSY, "文件正被使用"},
        {SQLITE_BUSY_SNAPSHOT, "文件正被使用"}, {SQLITE_FULL, "磁盘已满"},
        {SQLITE_IOERR_WRITE, "读写出错"}, {SQLITE_CORRUPT, "文件已损坏"},
        {SQLITE_CANTOPEN, "文件无法打开"}, {SQLITE_ERROR, "语句无法执行"},
        {SQLITE_PROTOCOL, "数据库引擎出错（错误代码15）"},
    };
    for (const auto& [code, cause] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Database::causeOf(code), QString::fromUtf8(cause));
        EXPECT_TRUE(inChineseOnly(Database::causeOf(code), QString()));
    }
}

}  // namespace
}  // namespace xylp
