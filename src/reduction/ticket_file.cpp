/*
 * Stores ticket texts in fixed-length records and reads them back by number or in order. The
 * writer collects records in one block, hands full blocks to a QSaveFile, and commit() writes the
 * remainder and puts the file in place; its first error sticks and stops further appends until
 * open() is called again. The reader keeps its own position in nextRecord_ and seeks from it
 * before each block, so reads by number and in order can be mixed. The path helpers and
 * setCurrentTicketFile tie both to the shared state.
 */
#include "reduction/ticket_file.h"

#include "platform/conventions.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace xylp {

namespace {
// Buffers are this count times the record length in use, so a full block ends on a record boundary
// and no record is split between two blocks. The 1 MiB holds for the 128-byte length.
constexpr qsizetype kBlockRecords = 8192;  // 1 MiB of records per write or read

QString fileCause(const QString& path, const QString& cause)
{
    return QStringLiteral("%1: %2").arg(shownPath(path), cause);
}
}  // namespace

QString ticketFolder(const SharedState& state)
{
    QString folder = state.program_folder;
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(folder);
}

QString tempTicketFilePath(const SharedState& state)
{
    return ticketFolder(state) + QStringLiteral("/TEMP.RND");
}

QString filterTicketFilePath(const SharedState& state)
{
    return ticketFolder(state) + QStringLiteral("/FLT.RND");
}

void setCurrentTicketFile(SharedState& state, const QString& path, long long count)
{
    // Counts up even when the path stays the same, so a holder of the old number can tell that the
    // file was replaced.
    ++state.ticket_file_no;
    state.ticket_file_path = path;
    state.ticket_count = count;
}

QByteArray encodeTicketText(const QString& text)
{
    // ASCII characters have the same single bytes in GBK, so such a text needs no conversion. An
    // empty text also goes this way and gives an empty array.
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    return ascii ? text.toLatin1() : TextFile::encode(text);
}

QString decodeTicketText(QByteArrayView bytes) { return TextFile::decode(bytes); }

// ---- writer ----

TicketFileWriter::TicketFileWriter(QString targetPath, int recordLength)
    : target_(std::move(targetPath)), recordLength_(std::clamp(recordLength, 3, 0xffff))
{
}

TicketFileWriter::~TicketFileWriter() { cancel(); }

void TicketFileWriter::fail(const QString& cause)
{
    // Keeps the first cause: a later failure that follows from it does not overwrite the message.
    if (error_.isEmpty()) error_ = fileCause(target_, cause);
}

bool TicketFileWriter::open()
{
    // A writer can be opened again: a file still in progress is dropped first, and counts and
    // error start afresh.
    cancel();
    error_.clear();
    count_ = refused_ = 0;
    used_ = 0;
    if (!QFileInfo(QFileInfo(target_).path()).isDir()) {
        fail(QStringLiteral("文件夹不存在"));
        return false;
    }
    file_ = std::make_unique<QSaveFile>(target_);
    if (!file_->open(QIODevice::WriteOnly)) {
        fail(file_->errorString());
        file_.reset();
        return false;
    }
    buffer_.resize(kBlockRecords * recordLength_);
    return true;
}

bool TicketFileWriter::flush()
{
    if (!file_ || failed()) return false;
    if (used_ > 0 && file_->write(buffer_.constData(), used_) != used_) {
        fail(file_->errorString());
        return false;
    }
    used_ = 0;
    return true;
}

bool TicketFileWriter::appendRecord(const char* record)
{
    if (!file_ || failed()) return false;
    std::memcpy(buffer_.data() + used_, record, size_t(recordLength_));
    used_ += recordLength_;
    ++count_;
    // The block is written as soon as it is full, so the next call finds room for one whole
    // record. If that write fails, failed() turns later appends away before they copy past the
    // end.
    return used_ < buffer_.size() || flush();
}

bool TicketFileWriter::appendRecords(const char* records, long long count)
{
    // Buffered records go out first; otherwise these would land ahead of records appended earlier.
    if (!flush()) return false;
    const qint64 bytes = count * recordLength_;
    if (bytes > 0 && file_->write(records, bytes) != bytes) {
        fail(file_->errorString());
        return false;
    }
    count_ += count;
    return true;
}

bool TicketFileWriter::append(QByteArrayView text)
{
    // A refusal sets no error, so a caller tells it from a write failure by failed().
    if (text.size() > recordLength_ - 2) {
        ++refused_;
        return false;
    }
    if (!file_ || failed()) return false;
    // The record is laid out in place in the block.
    char* record = buffer_.data() + used_;
    // The block still holds bytes of earlier records, so the filler must be zeroed each time.
    std::memset(record, 0, size_t(recordLength_));
    record[0] = char(text.size() & 0xff);
    record[1] = char((text.size() >> 8) & 0xff);
    if (!text.isEmpty()) std::memcpy(record + 2, text.data(), size_t(text.size()));
    used_ += recordLength_;
    ++count_;
    return used_ < buffer_.size() || flush();
}

bool TicketFileWriter::commit()
{
    if (!file_) {
        fail(QStringLiteral("文件没有打开"));
        return false;
    }
    const bool written = flush();
    if (!written) {
        // cancel() leaves error_ alone, so the caller can still ask for the cause.
        cancel();
        return false;
    }
    if (!file_->commit()) {
        fail(file_->errorString());
        file_.reset();
        return false;
    }
    file_.reset();
    return true;
}

void TicketFileWriter::cancel()
{
    if (file_) file_->cancelWriting();
    file_.reset();  // an uncommitted QSaveFile removes its temporary file
    used_ = 0;
}

// ---- reader ----

bool TicketFileReader::open(const QString& path, QString* error)
{
    close();
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        if (error) *error = fileCause(path, file_.errorString());
        return false;
    }
    return true;
}

bool TicketFileReader::openCurrent(const SharedState& state, QString* error)
{
    if (state.ticket_file_path.isEmpty()) {
        close();
        if (error) *error = QStringLiteral("没有当前的投注文件");
        return false;
    }
    return open(state.ticket_file_path, error);
}

void TicketFileReader::close()
{
    file_.close();
    block_.clear();
    blockRecords_ = blockPos_ = 0;
    nextRecord_ = 1;
    readFailed_ = false;
}

long long TicketFileReader::recordsInFile() const
{
    return file_.isOpen() ? file_.size() / recordLength_ : 0;
}

QByteArray TicketFileReader::recordBytes(long long n)
{
    if (!file_.isOpen() || n < 1 || n > recordsInFile()) return {};
    QByteArray record(recordLength_, '\0');
    if (!file_.seek((n - 1) * recordLength_) || file_.read(record.data(), recordLength_) != recordLength_) return {};
    // The next in-order read starts afresh after a read by number.
    blockRecords_ = blockPos_ = 0;
    nextRecord_ = n + 1;
    return ticketRecordText(record.constData(), recordLength_).toByteArray();
}

void TicketFileReader::seekRecord(long long n)
{
    // Empties the block even when n lies inside it, and clears a read error so that reading can be
    // tried again.
    nextRecord_ = n < 1 ? 1 : n;
    blockRecords_ = blockPos_ = 0;
    readFailed_ = false;
}

// Serves texts from the block and refills it from nextRecord_ when it is used up: record 8193 of
// 128 bytes starts at 8192 x 128 = 1048576. The view points into block_, so it holds only until
// the block is refilled or the reader is closed.
bool TicketFileReader::next(QByteArrayView* text)
{
    if (blockPos_ >= blockRecords_) {
        if (!file_.isOpen() || readFailed_) return false;
        block_.resize(kBlockRecords * recordLength_);
        if (!file_.seek((nextRecord_ - 1) * recordLength_)) return false;
        const qint64 got = file_.read(block_.data(), block_.size());
        if (got < 0) {
            readFailed_ = true;
            return false;
        }
        // Whole division drops a cut-off record at the end: 300 bytes at length 128 give 2
        // records, and the last 44 bytes are not served.
        blockRecords_ = qsizetype(got / recordLength_);
        blockPos_ = 0;
        if (blockRecords_ == 0) return false;
    }
    *text = ticketRecordText(block_.constData() + blockPos_ * recordLength_, recordLength_);
    ++blockPos_;
    ++nextRecord_;
    return true;
}

// With 192 records left in the block and a count of 500, 192 are copied and 308 are read from the
// file. The block is then used up, so a following next() refills it right after them. Bytes of a
// cut-off last record may land in out beyond the returned count.
long long TicketFileReader::nextRecords(long long count, char* out)
{
    long long done = 0;
    // Records already read into the block first, then straight from the file.
    for (; done < count && blockPos_ < blockRecords_; ++done, ++blockPos_, ++nextRecord_)
        std::memcpy(out + done * recordLength_, block_.constData() + blockPos_ * recordLength_, size_t(recordLength_));
    if (done == count || !file_.isOpen() || readFailed_) return done;
    if (!file_.seek((nextRecord_ - 1) * recordLength_)) return done;
    const qint64 got = file_.read(out + done * recordLength_, (count - done) * recordLength_);
    if (got < 0) {
        readFailed_ = true;
        return done;
    }
    const long long records = got / recordLength_;
    nextRecord_ += records;
    return done + records;
}

}  // namespace xylp
