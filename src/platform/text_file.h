// Text files of the program: GBK text with CR LF line ends. Reading accepts LF alone too; writing
// replaces the target through a temporary file, so an interruption leaves the old file whole.
#pragma once

#include <QString>
#include <QStringList>

namespace xylp {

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

}  // namespace xylp
