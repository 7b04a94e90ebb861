// Text files of the program: GBK text with CR LF line ends. Reading ends a line at CR LF, at LF or
// at a lone CR, whichever the file holds, and follows a byte-order mark at the start of a file: after
// a UTF-8 mark the text is UTF-8, after a UTF-16 mark (FF FE or FE FF) UTF-16 in that byte order; the
// mark is not part of the first line. Writing replaces the target through a temporary file, so an
// interruption leaves the old file whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

namespace xylp {

class ReplacingFile;

class TextFile {
public:
    // Reads every line. A final line end does not make an extra empty line. False with a message
    // naming the file and the cause when it cannot be read.
    static bool readLines(const QString& path, QStringList* lines, QString* error = nullptr);
    // Reads the file a piece at a time (a UTF-16 file whole) and hands each line (without its end)
    // to take, which returns false to stop early; the text is valid only during the call. False
    // with a message naming the file and the cause when it cannot be read.
    static bool forEachLine(const QString& path, const std::function<bool(QStringView)>& take,
                            QString* error = nullptr);
    // Reads the whole text (decoded as decodeFile does, line ends kept as they are).
    static bool readText(const QString& path, QString* text, QString* error = nullptr);
    // Writes the lines, each followed by CR LF.
    static bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);
    // Writes the text as it stands (GBK), replacing the file safely.
    static bool writeText(const QString& path, const QString& text, QString* error = nullptr);
    // Appends lines, each followed by CR LF (for logs and libraries that only grow).
    static bool appendLines(const QString& path, const QStringList& lines, QString* error = nullptr);

    static QByteArray encode(const QString& text);
    // GBK text without a byte-order mark: one line, or a piece of a file after its start.
    static QString decode(QByteArrayView bytes);
    // The text of a whole file's bytes, following a byte-order mark at its start (see above).
    static QString decodeFile(QByteArrayView bytes);
    // The lines of a text, each ended by CR LF, LF or a lone CR (the last one may have no end).
    static QStringList splitLines(const QString& text);
};

// The lines of an open device read a piece at a time, so a long file is never held whole: a line
// ends at CR LF, at LF or at a lone CR, and a final line end does not make an extra empty line.
class LineReader {
public:
    explicit LineReader(QIODevice& device, qsizetype pieceSize = 1 << 16);
    // The next line's bytes without its end, valid until the next call; false after the last line
    // or when reading failed.
    bool next(QByteArrayView* line);
    bool failed() const { return failed_; }

private:
    void readPiece();
    QIODevice& device_;
    const qsizetype pieceSize_;
    QByteArray buffer_;
    qsizetype start_ = 0;    // where the next line starts in buffer_
    qsizetype scanned_ = 0;  // no line end before this (from start_)
    bool atEnd_ = false;
    bool failed_ = false;
};

// Writes a long text file line by line without holding it in memory: GBK, CR LF, into a temporary
// file beside the target that replaces the target only on commit().
class TextFileWriter {
public:
    TextFileWriter();
    ~TextFileWriter();  // an uncommitted writer leaves the target untouched
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // False with a message naming the file and the cause when the file cannot be started.
    bool open(const QString& path, QString* error = nullptr);
    // Adds text to the current line; endLine() ends it with CR LF.
    void write(const QString& text);
    void writeAscii(const char* text, qsizetype length);
    void endLine();
    void writeLine(const QString& text)
    {
        write(text);
        endLine();
    }
    // False with a message when any write failed or the file could not replace the target.
    bool commit(QString* error = nullptr);

private:
    void flush();
    QString path_;
    std::unique_ptr<ReplacingFile> file_;
    QByteArray buffer_;
};

}  // namespace xylp
