/*
 * Sets up and opens the program's two password-protected databases, and loads the parameter rows
 * into the shared state. Table descriptions built in code drive the creation and completion of
 * both files, so adding a table or default row there is enough for it to appear. At start the
 * password has to come from ensureDatabasePassword before ensureDatabases can use it; after that
 * the open functions expect the files to exist. Failures are reported through an optional error
 * text together with an empty, false or null result. The order of the default parameter rows is
 * shared knowledge: loadParameterRows reads them back by position.
 */
#include "core/databases.h"

#include "core/shared_state.h"
#include "platform/conventions.h"
#include "platform/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <array>
#include <vector>

namespace xylp {

namespace {

const QString kPasswordKey = QStringLiteral("dbpwd");
constexpr int kPasswordBytes = 32;  // 256 random bits, written as 64 hex digits

struct Column {
    QString name;
    QString type;  // declared SQL type
};

// A table of our own schema with the rows a new database starts with. Default rows give every
// column except a leading INTEGER PRIMARY KEY, which numbers the rows in their stored order.
struct TableSpec {
    QString name;
    std::vector<Column> columns;
    // Each row needs exactly one value per column that is not the leading key, since
    // addMissingRows binds them to one placeholder per such column.
    std::vector<QVariantList> defaultRows;
};

struct DatabaseSpec {
    QString fileName;
    std::vector<TableSpec> tables;
};

// Pads a row with nulls up to the width, so that {3, 3, 3} with width 10 gives three numbers and
// seven nulls. A list longer than the width is not cut.
QVariantList numbers(std::initializer_list<double> values, int width)
{
    QVariantList row;
    for (double v : values) row << v;
    while (row.size() < width) row << QVariant();
    return row;
}

TableSpec paramsTable()
{
    // Key at position 0, then ten values; rows: scoring weights, strength periods, KDJ parameters
    // and a row of ten values.
    TableSpec t{kParamsTable, {{QStringLiteral("编号"), QStringLiteral("INTEGER PRIMARY KEY")}}, {}};
    for (int k = 1; k <= 10; ++k) t.columns.push_back({QStringLiteral("值%1").arg(k), QStringLiteral("REAL")});
    // The order of these rows is fixed: loadParameterRows assigns them to its targets by position.
    // The first row has nine values, so its tenth column starts as null.
    t.defaultRows = {
        numbers({5, 5, 1, 5, 5, -5, 5, 5, 5}, 10),
        numbers({5, 8, 13}, 10),
        numbers({3, 3, 3}, 10),
        numbers({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10),
    };
    return t;
}

// Two columns for each reduction condition and a single row of zeros. Columns and row grow in the
// same loop, so their lengths agree whatever the field list holds.
TableSpec conditionsTable()
{
    TableSpec t{kConditionsTable, {}, {}};
    QVariantList row;
    for (const QString& f : reductionConditionFields()) {
        t.columns.push_back({f, QStringLiteral("NUMERIC")});
        row << 0;
    }
    t.defaultRows = {row};
    return t;
}

// The formula library: the formula text `GongShi` stands at position 1, after the key.
TableSpec formulaTable(const QString& name)
{
    const auto text = QStringLiteral("TEXT");
    return TableSpec{name,
                     {{QStringLiteral("ID"), QStringLiteral("INTEGER PRIMARY KEY")},
                      {QStringLiteral("GongShi"), text},
                      {QStringLiteral("GongShiName"), text},
                      {QStringLiteral("QuShuSheZhi"), text},
                      {QStringLiteral("ZhuLeiXing"), text},
                      {QStringLiteral("ZhiLeiXing"), text},
                      {QStringLiteral("SortResult"), text},
                      {QStringLiteral("PrevOrLaterNum"), QStringLiteral("INTEGER")},
                      {QStringLiteral("DelXiaoShu"), text},
                      {QStringLiteral("ResultReplace"), text},
                      {QStringLiteral("CaiPiaoLeiXing"), text}},
                     {}};
}

TableSpec planParamsTable()
{
    // Ten slot formula numbers and the start draw, as the plan controls show them at first.
    const QString slotText = QStringLiteral("1,1,1,1,1,1,1,1,1,1,2011148");
    const auto text = QStringLiteral("TEXT");
    return TableSpec{kPlanParamsTable,
                     {{QStringLiteral("参数1"), text}, {QStringLiteral("参数2"), text}, {QStringLiteral("参数3"), text}},
                     {{slotText, QString(), slotText}}};
}

TableSpec planConditionsTable()
{
    // Title, hit mark, miss mark, closing line and line prefix of the plan texts.
    TableSpec t{kPlanConditionsTable, {}, {}};
    // Five columns, 25 to 29, matching the five default texts below one for one.
    for (int k = 25; k <= 29; ++k) t.columns.push_back({QStringLiteral("条件%1").arg(k), QStringLiteral("TEXT")});
    t.defaultRows = {{QStringLiteral("星渊罗盘"), QStringLiteral("中"), QStringLiteral("挂"),
                      QStringLiteral("《星渊罗盘双色球版》100元/年"), QString()}};
    return t;
}

// Built once at first use. ensureDatabases walks this array twice and matches its opened files to
// it by index, so the order must not change between the passes.
const std::array<DatabaseSpec, 2>& databaseSpecs()
{
    static const std::array<DatabaseSpec, 2> specs = {
        DatabaseSpec{kParamDbFileName,
                     {paramsTable(), conditionsTable(), formulaTable(kFormulaTable), formulaTable(kTypedFormulaTable)}},
        DatabaseSpec{kPlanDbFileName, {planParamsTable(), planConditionsTable()}},
    };
    return specs;
}

// Looks at the first column alone, so a key must stand there to be recognised. The table needs at
// least one column.
bool hasLeadingKey(const TableSpec& t) { return t.columns.front().type.contains(QStringLiteral("PRIMARY KEY")); }

// Fails if the table already exists, which is why completeDatabase asks hasTable first. Names are
// quoted, while the types go into the statement as written in the descriptions.
bool createTable(Database& db, const TableSpec& t)
{
    QStringList defs;
    for (const Column& c : t.columns) defs << Database::quoteIdentifier(c.name) + u' ' + c.type;
    return db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoteIdentifier(t.name), defs.join(QStringLiteral(", "))));
}

// Adds the default rows beyond those the table already holds, so a table keeps its own rows and
// gains only the ones it lacks.
bool addMissingRows(Database& db, const TableSpec& t)
{
    const auto count = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteIdentifier(t.name)));
    if (!count) return false;
    QStringList names;
    // Skips the leading key so that the database numbers the rows itself.
    for (size_t i = hasLeadingKey(t) ? 1 : 0; i < t.columns.size(); ++i) names << Database::quoteIdentifier(t.columns[i].name);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(Database::quoteIdentifier(t.name), names.join(u','),
                                    QStringList(names.size(), QStringLiteral("?")).join(u','));
    // The row count serves as the index of the first missing default: a table holding 2 of 4 rows
    // gains the third and fourth, and one with 4 or more gains none. Existing rows are not
    // compared with the defaults.
    for (size_t r = size_t(count->toLongLong()); r < t.defaultRows.size(); ++r) {
        if (!db.exec(insert, t.defaultRows[r])) return false;
    }
    return true;
}

// Handles all tables of a file in one transaction, and the first failing table ends the work with
// false. Existing tables are not altered, so a new column in a description does not reach a table
// that is already there.
bool completeDatabase(Database& db, const DatabaseSpec& schema)
{
    return db.transaction([&] {
        for (const TableSpec& t : schema.tables) {
            if (!db.hasTable(t.name) && !createTable(db, t)) return false;
            if (!addMissingRows(db, t)) return false;
        }
        return true;
    });
}

// Lets callers pass a null error pointer when they do not want the text.
QString noteError(QString* error, const QString& message)
{
    if (error) *error = message;
    return message;
}

// Opens a file in existing mode; on failure the caller gets null and the database's own message in
// error.
std::unique_ptr<Database> openExisting(const QString& path, const QString& password, QString* error)
{
    auto db = std::make_unique<Database>();
    if (!db->open(path, password, Database::OpenMode::Existing)) {
        noteError(error, db->lastError());
        return nullptr;
    }
    return db;
}

}  // namespace

QString paramDbPath(const QString& dataFolder) { return dataFolder + u'/' + kParamDbFileName; }
QString planDbPath(const QString& dataFolder) { return dataFolder + u'/' + kPlanDbFileName; }

// These names are the stems of the column names in the conditions table. Renaming one changes the
// columns expected of existing databases as well, while their tables keep the old ones.
const QStringList& reductionConditionAttributes()
{
    static const QStringList attributes = {
        QStringLiteral("和值"),     QStringLiteral("遗漏和"),   QStringLiteral("重复号"),
        QStringLiteral("尾数和"),   QStringLiteral("间隔组数"), QStringLiteral("连号组数"),
        QStringLiteral("奇数个数"), QStringLiteral("奇数和"),   QStringLiteral("偶数和"),
        QStringLiteral("大数个数"), QStringLiteral("大数和"),   QStringLiteral("小数和"),
        QStringLiteral("AC值"),     QStringLiteral("最大邻位差"), QStringLiteral("极差"),
        QStringLiteral("质数个数"), QStringLiteral("质数和"),   QStringLiteral("合数和"),
    };
    return attributes;
}

// Each attribute yields two names, ending in 1 and 2: 和值 becomes 和值1 and 和值2. The 18 attributes
// therefore give 36 fields, in attribute order.
const QStringList& reductionConditionFields()
{
    static const QStringList fields = [] {
        QStringList out;
        for (const QString& a : reductionConditionAttributes()) out << a + u'1' << a + u'2';
        return out;
    }();
    return fields;
}

// Returns the stored password if there is one, and makes a new one just when the settings can be
// read and neither database exists. Any other case returns an empty text with the reason in error,
// and the caller must not go on to create databases then.
QString ensureDatabasePassword(SettingsStore& settings, const QString& dataFolder, QString* error)
{
    const QString stored = settings.value(kSettingsApp, kSettingsSection, kPasswordKey);
    if (!stored.isEmpty()) return stored;

    const QString file = QStringLiteral("设置文件“%1”").arg(shownPath(settings.filePath(kSettingsApp)));
    const QString untouched = QStringLiteral("设置文件和数据库都没有改动，参数窗口将是空的。");
    // The shared way out for failures: it tells the settings store to keep the file unchanged,
    // passes on the message and returns the empty text that stands for no password.
    auto refuse = [&](const QString& message) {
        settings.keepUnchanged(kSettingsApp);
        noteError(error, message);
        return QString();
    };
    QString cause;
    // An unreadable settings file looks the same as one without a password, so this is checked
    // before a new one is made. A fresh password would not open databases made with the old one.
    if (!settings.readable(kSettingsApp, &cause))
        return refuse(file + QStringLiteral("无法读取（") + cause + QStringLiteral("），读不出其中的数据库密码。") +
                      untouched);
    // QFileInfo::exists follows links and is false for a link whose target is gone. Such a link
    // still counts as an existing database here, so no new password is made while the real file
    // may just be out of reach.
    auto exists = [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); };
    if (exists(paramDbPath(dataFolder)) || exists(planDbPath(dataFolder)))
        return refuse(file + QStringLiteral("中没有数据库密码，数据文件夹“%1”中的数据库只能用原来的密码打开。")
                                 .arg(shownPath(dataFolder)) +
                      untouched + QStringLiteral("请恢复设置文件后重新启动程序。"));

    // The first start: no password and no database yet.
    std::array<quint32, kPasswordBytes / 4> words{};
    // Fills eight 32-bit words, 32 bytes in all, from the operating system's random source rather
    // than a seeded generator.
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QString password = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words.data()), kPasswordBytes).toHex());
    words.fill(0);
    // The password is read back after writing and must match before it is handed out. If a
    // database were created with a password that was not kept, it could not be opened at the next
    // start.
    if (!settings.setValue(kSettingsApp, kSettingsSection, kPasswordKey, password)
        || settings.value(kSettingsApp, kSettingsSection, kPasswordKey) != password) {
        return refuse(QStringLiteral("无法在设置中保存数据库密码（%1不能写入），数据库没有建立。").arg(file));
    }
    return password;
}

// Works in two passes: the first opens the files that exist, the second creates the absent ones
// and completes the tables of both. Running it again on complete databases adds nothing.
bool ensureDatabases(const QString& dataFolder, const QString& password, QString* error)
{
    if (!QFileInfo(dataFolder).isDir()) {
        noteError(error, QStringLiteral("数据文件夹“%1”不存在，数据库无法建立。").arg(shownPath(dataFolder)));
        return false;
    }
    // First make sure every existing file opens, so a wrong password or a damaged file stops
    // everything before any file is created or changed.
    QStringList problems;
    // Runs parallel to databaseSpecs; a null entry that survives the first pass means that the
    // file does not exist yet.
    std::vector<std::unique_ptr<Database>> open;
    for (const DatabaseSpec& schema : databaseSpecs()) {
        const QString path = dataFolder + u'/' + schema.fileName;
        std::unique_ptr<Database> db;
        if (QFileInfo::exists(path)) {
            QString message;
            db = openExisting(path, password, &message);
            // Failures are collected instead of returned at once, so the message covers both files
            // if both fail to open.
            if (!db) problems << message;
        }
        open.push_back(std::move(db));
    }
    if (!problems.isEmpty()) {
        noteError(error, problems.join(u'\n'));
        return false;
    }

    for (size_t i = 0; i < databaseSpecs().size(); ++i) {
        const DatabaseSpec& schema = databaseSpecs()[i];
        const QString path = dataFolder + u'/' + schema.fileName;
        std::unique_ptr<Database>& db = open[i];
        // Must be noted before db is filled below, because it decides whether a failure may delete
        // the file.
        const bool created = !db;
        if (created) {
            db = std::make_unique<Database>();
            if (!db->open(path, password, Database::OpenMode::Create)) {
                noteError(error, db->lastError());
                // Removes whatever the failed attempt left, so that the next start does not take
                // it for an existing database.
                QFile::remove(path);
                return false;
            }
        }
        if (!completeDatabase(*db, schema)) {
            // The error text is read before the database is closed, and the closing comes before
            // the removal because Windows does not delete a file that is open in the usual way.
            noteError(error, db->lastError());
            db->close();
            if (created) QFile::remove(path);  // a half-made new file is no user data
            return false;
        }
    }
    return true;
}

std::unique_ptr<Database> openParamDb(const QString& dataFolder, const QString& password, QString* error)
{
    return openExisting(paramDbPath(dataFolder), password, error);
}

std::unique_ptr<Database> openPlanDb(const QString& dataFolder, const QString& password, QString* error)
{
    return openExisting(planDbPath(dataFolder), password, error);
}

// Reads the first four rows of the parameter table into the shared state. The arrays are cleared
// first, so a failed open leaves zeros and not values from an earlier load. Values stand at index
// 1 and up, leaving element 0 at zero.
bool loadParameterRows(SharedState& state, QString* error)
{
    state.score_weights.fill(0);
    state.rsi_periods.fill(0);
    state.kdj_params.fill(0);
    state.fnc_params_row4.fill(0);

    auto db = openParamDb(state.dataFolder(), state.db_password, error);
    if (!db) return false;
    auto rs = db->openRecordset(kParamsTable);
    if (!rs) {
        noteError(error, db->lastError());
        return false;
    }
    // Copies fields 1 to count, skipping the key in field 0, then steps to the next row. At the
    // end of the table it does nothing, so with just two rows the last two arrays stay zero.
    auto copyRow = [&](auto& target, int count) {
        for (int k = 1; k <= count && !rs->isEOF(); ++k) target[size_t(k)] = rs->field(k).toDouble();
        if (!rs->isEOF()) rs->moveNext();
    };
    rs->moveFirst();
    // The calls must follow the stored row order, because each one consumes a row.
    copyRow(state.score_weights, 9);
    copyRow(state.rsi_periods, 3);
    copyRow(state.kdj_params, 3);
    copyRow(state.fnc_params_row4, 10);
    return true;
}

}  // namespace xylp
