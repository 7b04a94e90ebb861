/*
 * Opens SQLite files, runs statements on them and hands out recordsets, which are in-memory copies
 * of a table's rows with a position and an edit buffer. SQL passes through Statement, which
 * prepares, binds, steps and finalizes. Database and its recordsets share one connection object;
 * closing sets its handle to null, so a recordset that outlives the database refuses to write
 * instead of using a dead handle. Failures are returned as false or an empty result, with a
 * sentence left in error_. Changes to a row go in a fixed order: edit or addNew, then setField,
 * then update.
 */
#include "platform/database.h"

#include "platform/conventions.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace xylp {

// The connection one Database owns; recordsets share it and find it closed once the database is.
struct DatabaseConnection {
    sqlite3* db = nullptr;
    // Kept beside the handle so that a recordset can still name the file in its messages after the
    // database has closed.
    QString path;
};

namespace {

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        // No tail pointer is passed, so only the first statement of the text is compiled; several
        // statements need several calls. A failed prepare leaves stmt_ null, which finalizing
        // accepts.
        rc_ = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Both tests are needed: a text of blanks or comments alone prepares with SQLITE_OK but yields
    // no statement.
    bool prepared() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int rc() const { return rc_; }

    // Binds the values to the placeholders 1..n; false (rc() = SQLITE_RANGE) when the counts differ.
    bool bind(const QVariantList& params)
    {
        // SQLite would silently take an unbound placeholder as NULL, so a missing value is refused
        // here instead.
        if (sqlite3_bind_parameter_count(stmt_) != params.size()) {
            rc_ = SQLITE_RANGE;
            return false;
        }
        for (int i = 0; i < params.size(); ++i) {
            rc_ = bindOne(i + 1, params[i]);
            if (rc_ != SQLITE_OK) return false;
        }
        return true;
    }

    int step() { return rc_ = sqlite3_step(stmt_); }
    int columnCount() const { return sqlite3_column_count(stmt_); }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

    QVariant column(int i) const
    {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT: {
            // SQLite owns this memory only until the next step, so the value is copied into the
            // QString at once. Taking the byte count as length keeps text with embedded zeros
            // whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, i)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
            return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, i)));
        }
        default:
            // NULL becomes an invalid QVariant, which bindOne turns back into NULL, so a NULL read
            // from one row can be written to another unchanged.
            return QVariant();
        }
    }

private:
    int bindOne(int index, const QVariant& v)
    {
        if (!v.isValid() || v.typeId() == QMetaType::Nullptr) return sqlite3_bind_null(stmt_, index);
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return sqlite3_bind_int64(stmt_, index, v.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(v.toULongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(stmt_, index, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray data = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy; the local buffer is gone before the
            // statement is stepped.
            return sqlite3_bind_blob64(stmt_, index, data.constData(), sqlite3_uint64(data.size()),
                                       SQLITE_TRANSIENT);
        }
        default: {
            // Types without a case above, such as dates, are stored as the text QVariant makes of
            // them.
            const QByteArray text = v.toString().toUtf8();
            return sqlite3_bind_text64(stmt_, index, text.constData(), sqlite3_uint64(text.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }

    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Database

Database::Database() = default;

Database::~Database() { close(); }

QString Database::quoteIdentifier(const QString& name)
{
    // Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b". Names cannot be
    // bound as parameters, so those put into SQL text pass through here.
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool Database::fail(const QString& cause)
{
    error_ = QStringLiteral("数据库文件“%1”出错：%2").arg(shownPath(path_), cause);
    return false;
}

QString Database::causeOf(int code)
{
    // For example the extended code 266, a failed read, gives 266 & 0xff = 10, which is
    // SQLITE_IOERR. The default branch still shows the full code.
    switch (code & 0xff) {  // the primary code of an extended one
    case SQLITE_NOTADB: return QStringLiteral("密码不对或文件已损坏");  // a wrong key reads as no database
    case SQLITE_CORRUPT: return QStringLiteral("文件已损坏");
    case SQLITE_CANTOPEN: return QStringLiteral("文件无法打开");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("文件正被使用");
    case SQLITE_READONLY: return QStringLiteral("文件是只读的");
    case SQLITE_FULL: return QStringLiteral("磁盘已满");
    case SQLITE_IOERR: return QStringLiteral("读写出错");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("没有访问权限");
    case SQLITE_NOMEM: return QStringLiteral("内存不足");
    case SQLITE_TOOBIG: return QStringLiteral("数据太大");
    case SQLITE_CONSTRAINT: return QStringLiteral("数据不符合表的约束");
    case SQLITE_MISMATCH: return QStringLiteral("数据类型不符");
    case SQLITE_RANGE: return QStringLiteral("语句的参数个数不符");
    case SQLITE_ERROR: return QStringLiteral("语句无法执行");
    default: return QStringLiteral("数据库引擎出错（错误代码%1）").arg(code);
    }
}

bool Database::open(const QString& path, const QString& password, OpenMode mode)
{
    // The former connection goes first, so a failed open leaves the database closed rather than on
    // its old file.
    close();
    path_ = path;
    error_.clear();
    auto openFailed = [&](const QString& cause) {
        error_ = QStringLiteral("无法打开数据库文件“%1”：%2").arg(shownPath(path), cause);
        return false;
    };
    if (mode == OpenMode::Existing && !QFileInfo::exists(path))
        return openFailed(QStringLiteral("文件不存在"));
    if (QFileInfo(path).isDir()) return openFailed(QStringLiteral("这是一个文件夹"));

    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(libraryPath(path).constData(), &db, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails, so it has to be closed on this
    // path as well; closing a null one does nothing.
    auto giveUp = [&](int code) {
        const QString cause = Database::causeOf(code);
        sqlite3_close(db);
        return openFailed(cause);
    };
    if (rc != SQLITE_OK) return giveUp(rc);
    // SQLite falls back to read-only when the file may not be written. That is refused now rather
    // than at the first write.
    if (sqlite3_db_readonly(db, "main") == 1) return giveUp(SQLITE_READONLY);
    // The key has to be set before anything is read from the file. With an empty password no key
    // is set at all.
    if (!password.isEmpty()) {
        QByteArray key = password.toUtf8();
        rc = sqlite3_key(db, key.constData(), int(key.size()));
        key.fill('\0');
        if (rc != SQLITE_OK) return giveUp(rc);
    }
    // A statement that meets another connection's lock retries for up to 3 seconds before it
    // reports SQLITE_BUSY.
    sqlite3_busy_timeout(db, 3000);
    // The key is only tried at the first read: read now, so a wrong key fails the open.
    {
        // The inner block finalizes the probe before giveUp can run, because sqlite3_close refuses
        // a connection that still has a statement. The count yields one row even in an empty
        // database, so anything but SQLITE_ROW is a failure.
        Statement probe(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        rc = probe.prepared() ? probe.step() : probe.rc();
    }
    if (rc != SQLITE_ROW) return giveUp(rc);

    conn_ = std::make_shared<DatabaseConnection>();
    conn_->db = db;
    conn_->path = path;
    return true;
}

void Database::close()
{
    if (!conn_) return;
    sqlite3_close_v2(conn_->db);
    conn_->db = nullptr;  // recordsets still holding the connection see it closed
    conn_.reset();
}

bool Database::isOpen() const { return conn_ && conn_->db; }

bool Database::exec(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) return fail(QStringLiteral("数据库没有打开"));
    Statement st(conn_->db, sql);
    if (!st.prepared()) return fail(causeOf(st.rc()));
    if (!st.bind(params)) return fail(causeOf(st.rc()));
    int rc;
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    while ((rc = st.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return fail(causeOf(rc));
    error_.clear();
    return true;
}

// An empty result has two meanings: with error_ empty there was no row, with error_ set the
// statement failed. A NULL in the first column is a result of its own, an optional holding an
// invalid QVariant.
std::optional<QVariant> Database::scalar(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) {
        fail(QStringLiteral("数据库没有打开"));
        return std::nullopt;
    }
    Statement st(conn_->db, sql);
    if (!st.prepared() || !st.bind(params)) {
        fail(causeOf(st.rc()));
        return std::nullopt;
    }
    const int rc = st.step();
    if (rc == SQLITE_ROW && st.columnCount() > 0) {
        error_.clear();
        return st.column(0);
    }
    if (rc == SQLITE_DONE) error_.clear();
    else fail(causeOf(rc));
    return std::nullopt;
}

std::unique_ptr<Recordset> Database::openRecordset(const QString& table, const std::vector<FieldMatch>& where,
                                                   const std::vector<FieldOrder>& orderBy)
{
    if (!isOpen()) {
        fail(QStringLiteral("数据库没有打开"));
        return nullptr;
    }
    std::unique_ptr<Recordset> rs(new Recordset(conn_, table, where, orderBy));
    if (!rs->load()) {
        // The recordset is destroyed on return, so its message is carried over to the database
        // first.
        fail(rs->lastError());
        return nullptr;
    }
    error_.clear();
    return rs;
}

bool Database::transaction(const std::function<bool()>& work)
{
    if (!isOpen()) return fail(QStringLiteral("数据库没有打开"));
    // A nested call joins the outer transaction and undoes nothing itself; the outer work must
    // return false in turn for the changes to be rolled back.
    if (sqlite3_get_autocommit(conn_->db) == 0) return work();  // already inside one
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // halfway through the work.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
    if (work()) {
        if (exec(QStringLiteral("COMMIT"))) return true;
    }
    // Reached when the work or the COMMIT failed. A successful ROLLBACK clears error_, so the
    // original cause is put aside and restored.
    const QString keep = error_;
    exec(QStringLiteral("ROLLBACK"));
    error_ = keep;
    return false;
}

namespace {
QStringList tableColumns(sqlite3* db, const QString& table)
{
    QStringList names;
    Statement st(db, QStringLiteral("PRAGMA table_info(%1)").arg(Database::quoteIdentifier(table)));
    if (!st.prepared()) return names;
    while (st.step() == SQLITE_ROW) names << st.column(1).toString();
    return names;
}
}  // namespace

QStringList Database::columnNames(const QString& table)
{
    if (!isOpen()) return {};
    return tableColumns(conn_->db, table);
}

bool Database::hasTable(const QString& table)
{
    // Views do not count, and this comparison respects case although SQL itself finds tables
    // regardless of it.
    const auto n = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                          {table});
    return n && n->toLongLong() > 0;
}

// ---------------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset(std::shared_ptr<DatabaseConnection> conn, QString table, std::vector<FieldMatch> where,
                     std::vector<FieldOrder> orderBy)
    : conn_(std::move(conn)), table_(std::move(table)), where_(std::move(where)), orderBy_(std::move(orderBy))
{
}

Recordset::~Recordset() = default;

sqlite3* Recordset::db() const { return conn_ ? conn_->db : nullptr; }

bool Recordset::isOpen() const { return open_ && db(); }

bool Recordset::fail(const QString& cause)
{
    const QString file = conn_ ? shownPath(conn_->path) : QString();
    error_ = QStringLiteral("数据库文件“%1”的表 %2 出错：%3").arg(file, table_, cause);
    return false;
}

// The query of the recordset's rows. Filter and order may name only the table's own columns (as
// the table spells them), and every filter value is a bound parameter, so nothing a caller passes
// becomes SQL text.
bool Recordset::selectSql(QString* sql, QVariantList* params)
{
    // The column list is fetched only when a filter or an order has names to check against it.
    const QStringList columns = (where_.empty() && orderBy_.empty()) ? QStringList() : tableColumns(db(), table_);
    const auto column = [&](const QString& name) -> QString {
        for (const QString& c : columns)
            if (c.compare(name, Qt::CaseInsensitive) == 0) return Database::quoteIdentifier(c);
        return {};
    };
    *sql = QStringLiteral("SELECT rowid, * FROM %1").arg(Database::quoteIdentifier(table_));
    QStringList terms;
    for (const FieldMatch& m : where_) {
        const QString c = column(m.column);
        if (c.isEmpty()) return fail(QStringLiteral("没有字段“%1”").arg(m.column));
        // An invalid QVariant as filter value is bound as NULL, and "= NULL" is never true in SQL,
        // so such a filter selects no rows.
        terms << c + QStringLiteral(" = ?");
        *params << m.value;
    }
    if (!terms.isEmpty()) *sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    QStringList order;
    for (const FieldOrder& o : orderBy_) {
        const QString c = column(o.column);
        if (c.isEmpty()) return fail(QStringLiteral("没有字段“%1”").arg(o.column));
        order << (o.descending ? c + QStringLiteral(" DESC") : c);
    }
    // The rowid breaks ties, so equal sort values come back in a repeatable order. A filter on a
    // and a descending order on b end as WHERE "a" = ? ORDER BY "b" DESC, rowid.
    order << QStringLiteral("rowid");
    *sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return true;
}

bool Recordset::load()
{
    if (!db()) return fail(QStringLiteral("数据库没有打开"));
    QString sql;
    QVariantList params;
    if (!selectSql(&sql, &params)) return false;
    Statement st(db(), sql);
    if (!st.prepared() || !st.bind(params)) return fail(Database::causeOf(st.rc()));
    QStringList names;
    // Column 0 is the rowid put in front by the query, so field i of the recordset is column i + 1
    // of the statement.
    for (int i = 1; i < st.columnCount(); ++i) names << st.columnName(i);
    // Rows are gathered apart and replace the members only after the last one was read, so a
    // failed requery keeps the old rows and position.
    std::vector<Row> rows;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        Row row;
        row.rowid = st.column(0).toLongLong();
        for (int i = 1; i < st.columnCount(); ++i) row.values.push_back(st.column(i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return fail(Database::causeOf(rc));
    fields_ = names;
    rows_ = std::move(rows);
    pos_ = 0;
    mode_ = EditMode::None;
    open_ = true;
    error_.clear();
    moveFirst();
    return true;
}

bool Recordset::readRow(qint64 rowid, Row* row)
{
    // Looks the row up by rowid alone, without the recordset's filter: an edited row that no
    // longer matches stays in rows_ until requery.
    Statement st(db(), QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(Database::quoteIdentifier(table_)));
    if (!st.prepared() || !st.bind({rowid}) || st.step() != SQLITE_ROW) return false;
    row->rowid = rowid;
    row->values.clear();
    for (int i = 1; i < st.columnCount(); ++i) row->values.push_back(st.column(i));
    row->deleted = false;
    return true;
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int Recordset::recordCount() const
{
    int n = 0;
    // Deleted rows stay in rows_ with a mark, so the positions of the others do not shift; they
    // just are not counted.
    for (const Row& r : rows_) n += r.deleted ? 0 : 1;
    return n;
}

bool Recordset::isEOF() const { return recordCount() == 0 || pos_ >= int(rows_.size()); }
bool Recordset::isBOF() const { return recordCount() == 0 || pos_ < 0; }

bool Recordset::hasCurrent() const
{
    // Tests open_ and not isOpen(), so rows already loaded can still be read after the database
    // has closed, while edit, update and deletion are refused.
    return open_ && pos_ >= 0 && pos_ < int(rows_.size()) && !rows_[size_t(pos_)].deleted;
}

void Recordset::moveFirst()
{
    // Every move drops a pending edit or new record without writing it; update has to come first.
    cancelUpdate();
    pos_ = 0;
    while (pos_ < int(rows_.size()) && rows_[size_t(pos_)].deleted) ++pos_;
}

void Recordset::moveNext()
{
    cancelUpdate();
    // The position may stand one past the last row, which is EOF; only a further step from there
    // is an error. With three rows and the middle one deleted, the position goes from 0 to 2 and
    // then to 3.
    if (pos_ >= int(rows_.size())) {
        fail(QStringLiteral("已在最后一条记录之后"));
        return;
    }
    ++pos_;
    while (pos_ < int(rows_.size()) && rows_[size_t(pos_)].deleted) ++pos_;
}

void Recordset::movePrevious()
{
    cancelUpdate();
    // Here -1 is the resting place before the first row, the counterpart of EOF, and moving back
    // from it is the error.
    if (pos_ < 0) {
        fail(QStringLiteral("已在第一条记录之前"));
        return;
    }
    --pos_;
    while (pos_ >= 0 && rows_[size_t(pos_)].deleted) --pos_;
}

void Recordset::moveLast()
{
    cancelUpdate();
    pos_ = int(rows_.size()) - 1;
    while (pos_ >= 0 && rows_[size_t(pos_)].deleted) --pos_;
    if (pos_ < 0) pos_ = int(rows_.size());  // no record: EOF as after moveFirst
}

QVariant Recordset::field(int position) const
{
    if (position < 0 || position >= fieldCount()) return QVariant();
    // While editing or adding, values come from the buffer, so a field just set is visible before
    // update. In a new record the fields not yet set read as invalid.
    if (mode_ != EditMode::None) return buffer_[size_t(position)];
    if (!hasCurrent()) return QVariant();
    return rows_[size_t(pos_)].values[size_t(position)];
}

QVariant Recordset::field(const QString& name) const { return field(fieldIndex(name)); }

bool Recordset::edit()
{
    if (!isOpen()) return fail(QStringLiteral("记录集没有打开"));
    if (!hasCurrent()) return fail(QStringLiteral("没有当前记录"));
    buffer_ = rows_[size_t(pos_)].values;
    changed_.assign(fields_.size(), false);
    mode_ = EditMode::Editing;
    return true;
}

bool Recordset::addNew()
{
    if (!isOpen()) return fail(QStringLiteral("记录集没有打开"));
    // The position is left alone, so after cancelUpdate the earlier current record is current
    // again.
    buffer_.assign(fields_.size(), QVariant());
    changed_.assign(fields_.size(), false);
    mode_ = EditMode::Adding;
    return true;
}

bool Recordset::setField(int position, const QVariant& value)
{
    if (position < 0 || position >= fieldCount())
        return fail(QStringLiteral("没有第 %1 个字段").arg(position));
    if (mode_ == EditMode::None) return fail(QStringLiteral("修改字段前没有开始编辑或添加记录"));
    buffer_[size_t(position)] = value;
    changed_[size_t(position)] = true;
    return true;
}

bool Recordset::setField(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0) return fail(QStringLiteral("没有字段 %1").arg(name));
    return setField(i, value);
}

bool Recordset::update()
{
    if (!isOpen()) return fail(QStringLiteral("记录集没有打开"));
    if (mode_ == EditMode::None) return fail(QStringLiteral("没有正在编辑或添加的记录"));
    QStringList columns;
    QVariantList values;
    // Only fields that were set are written. An edit thus leaves the other columns as the table
    // holds them now, and an insert leaves them to the table's defaults.
    for (size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i]) continue;
        columns << Database::quoteIdentifier(fields_[int(i)]);
        values << buffer_[i];
    }
    const QString table = Database::quoteIdentifier(table_);

    if (mode_ == EditMode::Editing) {
        Row& row = rows_[size_t(pos_)];
        if (!columns.isEmpty()) {
            // For columns a and b the join makes SET "a" = ?, "b" = ? WHERE rowid = ?. The rowid's
            // placeholder is the last one, which is why its value is appended after the others.
            Statement st(db(), QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                   .arg(table, columns.join(QStringLiteral(" = ?, "))));
            values << row.rowid;
            if (!st.prepared() || !st.bind(values)) return fail(Database::causeOf(st.rc()));
            const int rc = st.step();
            if (rc != SQLITE_DONE) return fail(Database::causeOf(rc));
            // An UPDATE that matches no row still ends with SQLITE_DONE; the change count is what
            // reveals that the record has gone.
            if (sqlite3_changes(db()) != 1) return fail(QStringLiteral("这条记录已不在表中"));
            // Read back what the table holds now (its column types may have converted values).
            if (!readRow(row.rowid, &row)) row.values = buffer_;
        }
    } else {
        const QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
        Statement st(db(), sql);
        if (!st.prepared() || !st.bind(values)) return fail(Database::causeOf(st.rc()));
        const int rc = st.step();
        if (rc != SQLITE_DONE) return fail(Database::causeOf(rc));
        Row row;
        if (!readRow(sqlite3_last_insert_rowid(db()), &row)) {
            row.rowid = sqlite3_last_insert_rowid(db());
            row.values = buffer_;
        }
        // Must be asked before the row is appended: with three rows and the position at 3 (EOF),
        // the new row would itself take index 3 and look current. An existing current record keeps
        // its place; the new row sits last, whatever the order, until requery.
        const bool hadCurrent = hasCurrent();
        rows_.push_back(std::move(row));
        if (!hadCurrent) pos_ = int(rows_.size()) - 1;
    }
    // Only success gets here. A failed write returned earlier with mode and buffer untouched, so
    // the caller can correct a field and update again, or cancel.
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
    error_.clear();
    return true;
}

void Recordset::cancelUpdate()
{
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

bool Recordset::deleteCurrent()
{
    cancelUpdate();
    if (!isOpen()) return fail(QStringLiteral("记录集没有打开"));
    if (!hasCurrent()) return fail(QStringLiteral("没有当前记录"));
    Row& row = rows_[size_t(pos_)];
    Statement st(db(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::quoteIdentifier(table_)));
    if (!st.prepared() || !st.bind({row.rowid})) return fail(Database::causeOf(st.rc()));
    const int rc = st.step();
    // A row that someone else has already removed counts as deleted too, as no change count is
    // checked here.
    if (rc != SQLITE_DONE) return fail(Database::causeOf(rc));
    // The position stays on the marked row, so there is no current record until the next move, and
    // moveNext goes on to the next row left.
    row.deleted = true;
    error_.clear();
    return true;
}

bool Recordset::requery()
{
    // A closed recordset cannot be revived by requery. A closed database passes this test and is
    // reported by load() with its own message.
    if (!open_) return fail(QStringLiteral("记录集没有打开"));
    return load();
}

void Recordset::close()
{
    cancelUpdate();
    // With the rows gone, isEOF and isBOF are both true, so a loop over the records ends at once.
    open_ = false;
    rows_.clear();
    pos_ = 0;
}

}  // namespace xylp
