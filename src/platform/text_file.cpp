#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
    const QFileInfo info(path);
    if (!info.dir().exists()) {
        setError(error, path, QStringLiteral("文件夹不存在"));
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, path, f.errorString());
        return false;
    }
    const QByteArray bytes = encode(text);
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        setError(error, path, f.errorString());
        return false;
    }
    return true;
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

}  // namespace xylp
