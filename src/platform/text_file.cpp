#include "platform/text_file.h"

#include "platform/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace xylp {

namespace {
void setError(QString* error, const QString& path, const QString& cause)
{
    if (error) *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), cause);
}
}  // namespace

QByteArray TextFile::encode(const QString& text)
{
    QStringEncoder enc("GBK");
    if (!enc.isValid()) return text.toLocal8Bit();
    return enc.encode(text);
}

QString TextFile::decode(const QByteArray& bytes)
{
    QStringDecoder dec("GBK");
    if (!dec.isValid()) return QString::fromLocal8Bit(bytes);
    return dec.decode(bytes);
}

QStringList TextFile::splitLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(u'\r')) l.chop(1);
    return lines;
}

bool TextFile::readText(const QString& path, QString* text, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, path, f.errorString());
        return false;
    }
    *text = decode(f.readAll());
    if (f.error() != QFileDevice::NoError) {
        setError(error, path, f.errorString());
        return false;
    }
    return true;
}

bool TextFile::readLines(const QString& path, QStringList* lines, QString* error)
{
    QString text;
    if (!readText(path, &text, error)) return false;
    *lines = splitLines(text);
    return true;
}

bool TextFile::writeText(const QString& path, const QString& text, QString* error)
{
    ReplacingFile f(path);
    if (!f.open(error)) return false;
    f.write(encode(text));
    return f.commit(error);
}

bool TextFile::writeLines(const QString& path, const QStringList& lines, QString* error)
{
    QString text;
    for (const QString& l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return writeText(path, text, error);
}

bool TextFile::appendLines(const QString& path, const QStringList& lines, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        setError(error, path, f.errorString());
        return false;
    }
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    const QByteArray bytes = encode(text);
    if (f.write(bytes) != bytes.size()) {
        setError(error, path, f.errorString());
        return false;
    }
    return true;
}

// ---- TextFileWriter ----

TextFileWriter::TextFileWriter() = default;

TextFileWriter::~TextFileWriter() = default;

bool TextFileWriter::open(const QString& path, QString* error)
{
    path_ = path;
    buffer_.clear();
    file_ = std::make_unique<ReplacingFile>(path);
    if (file_->open(error)) return true;
    file_.reset();
    return false;
}

void TextFileWriter::write(const QString& text)
{
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    buffer_ += ascii ? text.toLatin1() : TextFile::encode(text);
    if (buffer_.size() >= (1 << 20)) flush();
}

void TextFileWriter::writeAscii(const char* text, qsizetype length)
{
    buffer_.append(text, length);
    if (buffer_.size() >= (1 << 20)) flush();
}

void TextFileWriter::endLine()
{
    writeAscii("\r\n", 2);
}

void TextFileWriter::flush()
{
    if (!file_ || buffer_.isEmpty()) return;
    file_->write(buffer_);  // a failure shows at commit()
    buffer_.clear();
}

bool TextFileWriter::commit(QString* error)
{
    if (!file_) {
        setError(error, path_, QStringLiteral("文件没有打开"));
        return false;
    }
    flush();
    const bool ok = file_->commit(error);  // fails after any failed write
    file_.reset();
    return ok;
}

}  // namespace xylp
