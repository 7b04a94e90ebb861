// Text files of the program: GBK text with CR LF line ends. Reading accepts LF alone too; writing
// replaces the target through a temporary file, so an interruption leaves the old file whole.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>


namespace xylp {

class ReplacingFile;

class TextFile {
public:
    // Reads every line. A final line end does not make an extra empty line. False with a message
    // naming the file and the cause when it cannot be read.
    static bool readLines(const QString& path, QStringList* lines, QString* error = nullptr);
    // Reads the whole text (GBK decoded, line ends kept as they are).
    static bool readText(const QString& path, QString* text, QString* error = nullptr);
    // Writes the lines, each followed by CR LF.
    static bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);
    // Writes the text as it stands (GBK), replacing the file safely.
    static bool writeText(const QString& path, const QString& text, QString* error = nullptr);
    // Appends lines, each followed by CR LF (for logs and libraries that only grow).
    static bool appendLines(const QString& path, const QStringList& lines, QString* error = nullptr);

    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);
    static QStringList splitLines(const QString& text);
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
