// Password-protected database files and updatable recordsets over their tables, on SQLCipher.
//
// A Database is one open connection to one file, keyed with the database password. A Recordset
// holds the rows of one table (optionally filtered and ordered) and lets the caller walk them,
// read and set fields by name or by position (position 0 is the table's first column), and write
// single rows back: edit + update, addNew + update, deleteCurrent, then requery to see the table
// afresh. Values always travel as bound parameters; table names come from our own code and are
// quoted as identifiers; a recordset's filter and order name only columns of its table.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace xylp {

class Recordset;
struct DatabaseConnection;

// A recordset's filter: the rows whose column equals the value (the value bound as a parameter).
struct FieldMatch {
    QString column;
    QVariant value;
};
// A recordset's order: by the column, ascending unless descending.
struct FieldOrder {
    QString column;
    bool descending = false;
};

class Database {
public:
    enum class OpenMode {
        Existing,  // the file must exist
        Create,    // a missing file is created (an existing one is opened as it is)
    };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file for reading and writing with the password (an empty password means a plain,
    // unencrypted file). The key is checked at once: a wrong password or a damaged file fails here,
    // with lastError() naming the file and the cause, and the file is left untouched.
    bool open(const QString& path, const QString& password, OpenMode mode = OpenMode::Existing);
    void close();
    bool isOpen() const;
    QString path() const { return path_; }
    QString lastError() const { return error_; }

    // Runs one statement with its values bound to the "?" placeholders, in order.
    bool exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a query; nothing when the query fails or finds no row.
    std::optional<QVariant> scalar(const QString& sql, const QVariantList& params = {});

    // All rows of a table, or those matching every entry of `where`, in `orderBy` order (then in
    // stored order). Nothing when the table cannot be read or a column named in `where` or
    // `orderBy` is not one of the table's (see lastError()).
    std::unique_ptr<Recordset> openRecordset(const QString& table, const std::vector<FieldMatch>& where = {},
                                             const std::vector<FieldOrder>& orderBy = {});

    // Runs `work` inside one transaction: committed when it returns true, rolled back otherwise.
    bool transaction(const std::function<bool()>& work);

    bool hasTable(const QString& table);
    // Column names of a table in their stored order (empty when there is no such table).
    QStringList columnNames(const QString& table);

    // "name" with inner quotes doubled, for table and column names of our own code.
    static QString quoteIdentifier(const QString& name);

    // The cause of a failure with the engine's result code, in Chinese words a user can act on.
    static QString causeOf(int code);

private:
    friend class Recordset;
    bool fail(const QString& cause);

    std::shared_ptr<DatabaseConnection> conn_;
    QString path_;
    QString error_;
};

class Recordset {
public:
    enum class EditMode { None, Editing, Adding };

    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    QString table() const { return table_; }
    QStringList fieldNames() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString& name) const;  // -1 when the table has no such field
    int recordCount() const;                    // rows not deleted
    bool isOpen() const;
    bool isEOF() const;
    bool isBOF() const;
    EditMode editMode() const { return mode_; }
    QString lastError() const { return error_; }

    // Moves drop an edit in progress, like leaving the record without update().
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();

    // The current record's value (during an edit, the value as set so far); an invalid QVariant
    // when there is no current record or no such field.
    QVariant field(const QString& name) const;
    QVariant field(int position) const;

    bool edit();    // start changing the current record
    bool addNew();  // start a new record (fields unset until given)
    bool setField(const QString& name, const QVariant& value);
    bool setField(int position, const QVariant& value);
    // Writes the edited or added record. After an added record the current record is the one that
    // was current before addNew(); the new one is at the end of the recordset.
    bool update();
    void cancelUpdate();
    // Deletes the current record. It stays current (reading as empty) until the next move.
    bool deleteCurrent();
    // Reads the rows again and stands on the first.
    bool requery();
    void close();

private:
    friend class Database;
    struct Row {
        qint64 rowid = 0;
        std::vector<QVariant> values;
        bool deleted = false;
    };
    Recordset(std::shared_ptr<DatabaseConnection> conn, QString table, std::vector<FieldMatch> where,
              std::vector<FieldOrder> orderBy);
    bool load();
    bool selectSql(QString* sql, QVariantList* params);
    bool readRow(qint64 rowid, Row* row);
    bool hasCurrent() const;
    bool fail(const QString& cause);
    sqlite3* db() const;

    std::shared_ptr<DatabaseConnection> conn_;
    QString table_;
    std::vector<FieldMatch> where_;
    std::vector<FieldOrder> orderBy_;
    QStringList fields_;
    std::vector<Row> rows_;
    int pos_ = 0;  // -1 = BOF, rows_.size() = EOF
    EditMode mode_ = EditMode::None;
    std::vector<QVariant> buffer_;
    std::vector<bool> changed_;
    QString error_;
    bool open_ = false;
};

}  // namespace xylp
