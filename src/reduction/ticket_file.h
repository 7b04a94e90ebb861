// Ticket files: random-access files of ticket texts in the program folder. Record n (from 1)
// starts at byte (n - 1) x 128 and holds the text length as an unsigned 16-bit little-endian
// number, the text in GBK, then zero filler up to 128 bytes. Every ticket file of the reduction
// engine uses the one record length, so any reader can read any of them; other files in the same
// layout (the hologram's) name their record length to the writer and the reader.
//
// One of them is the current ticket file (SharedState::ticket_file_path, ticket_count records,
// ticket_file_no counting the replacements). A replacement is written to a temporary file beside
// the target and renamed over it only when every record was written, so a failed or interrupted
// write leaves the old file and the old count as they were.
#pragma once

#include "core/shared_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <memory>

class QSaveFile;

namespace xylp {

constexpr int kTicketRecordLength = 128;
constexpr int kTicketTextCapacity = kTicketRecordLength - 2;

// Folder of the ticket files: the program folder (the folder of the executable when the shared
// state names none), never a drive root.
QString ticketFolder(const SharedState& state);
QString tempTicketFilePath(const SharedState& state);    // <folder>/TEMP.RND, generations, import
QString filterTicketFilePath(const SharedState& state);  // <folder>/FLT.RND, the filter pass

// Makes the file at path the current ticket file with count records.
void setCurrentTicketFile(SharedState& state, const QString& path, long long count);

// The text of one whole record laid out as above; a length beyond the record is cut to it.
inline QByteArrayView ticketRecordText(const char* record, int recordLength = kTicketRecordLength)
{
    const auto* u = reinterpret_cast<const unsigned char*>(record);
    const int n = u[0] | (u[1] << 8);
    return QByteArrayView(record + 2, n > recordLength - 2 ? recordLength - 2 : n);
}

// GBK bytes of a ticket text, and back (plain ASCII is taken as it is).
QByteArray encodeTicketText(const QString& text);
QString decodeTicketText(QByteArrayView bytes);

// Writes a complete ticket file and puts it in place of its target.
class TicketFileWriter {
public:
    explicit TicketFileWriter(QString targetPath, int recordLength = kTicketRecordLength);
    ~TicketFileWriter();  // an uncommitted writer leaves the target untouched
    TicketFileWriter(const TicketFileWriter&) = delete;
    TicketFileWriter& operator=(const TicketFileWriter&) = delete;

    // Starts the temporary file beside the target; false (see error()) when it cannot be made.
    bool open();

    // Appends the next record. A text longer than the record's capacity (length - 2) is refused: nothing
    // is written and it is not counted (see refused()). False when refused or when writing failed.
    bool append(QByteArrayView text);
    bool appendText(const QString& text) { return append(encodeTicketText(text)); }
    // Appends a whole record laid out as above (length prefix, text, filler): the generators
    // build their records in place.
    bool appendRecord(const char* record);
    // Appends count whole records lying one after the other (a pass writes a block at once).
    bool appendRecords(const char* records, long long count);

    long long count() const { return count_; }
    long long refused() const { return refused_; }
    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }
    QString targetPath() const { return target_; }

    // Writes what is buffered and renames the file over the target. False (see error()) when any
    // write failed or the rename did not happen; the target then stays as it was. A pass that
    // reads the target while writing its replacement closes its reader first.
    bool commit();
    // Drops the temporary file.
    void cancel();

private:
    bool flush();
    void fail(const QString& cause);

    QString target_;
    int recordLength_;
    std::unique_ptr<QSaveFile> file_;
    QByteArray buffer_;
    qsizetype used_ = 0;
    long long count_ = 0;
    long long refused_ = 0;
    QString error_;
};

// Reads records of a ticket file, by number or in order.
class TicketFileReader {
public:
    explicit TicketFileReader(int recordLength = kTicketRecordLength) : recordLength_(recordLength) {}
    // False (and a message naming the file and the cause) when the file cannot be opened.
    bool open(const QString& path, QString* error = nullptr);
    // Opens the current ticket file of the shared state.
    bool openCurrent(const SharedState& state, QString* error = nullptr);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    // Records wholly present in the file.
    long long recordsInFile() const;

    // Text of record n (from 1): empty when n is outside the file or the record cannot be read;
    // a length prefix beyond the record is cut to the record.
    QByteArray recordBytes(long long n);
    QString record(long long n) { return decodeTicketText(recordBytes(n)); }

    // Reading in order, a block of records at a time: start at record n, then next() gives the
    // text of n, n + 1, ... until the end of the file (false there or on a read error).
    void seekRecord(long long n);
    bool next(QByteArrayView* text);
    // The next count whole records of the same in-order reading, as they lie in the file, into
    // out (count x record length bytes); how many were read (fewer at the end of the file or on
    // a read error).
    long long nextRecords(long long count, char* out);
    bool readFailed() const { return readFailed_; }

private:
    int recordLength_;
    QFile file_;
    QByteArray block_;
    qsizetype blockRecords_ = 0;
    qsizetype blockPos_ = 0;
    long long nextRecord_ = 1;
    bool readFailed_ = false;
};

}  // namespace xylp
