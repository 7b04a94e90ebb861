// Reading a whole file into memory with a bound on its size: for files that must be checked as
// exactly the bytes that were read (never mapped: a file that changed while it is mapped would
// change the bytes being checked, and one cut short would end the program).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <limits>
#include <optional>

namespace xylp {

// The whole content of the file, read once; nothing when it cannot be read, has more than limit
// bytes, or changed its size while it was read. Memory is taken for the file's size only, never
// for the bound.
inline std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit = std::numeric_limits<qint64>::max())
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = f.size();
    if (size > limit || size >= std::numeric_limits<qint64>::max()) return std::nullopt;
    // One byte more than the size shows a file that grew since its size was taken.
    QByteArray bytes = f.read(size + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() != size) return std::nullopt;
    return bytes;
}

}  // namespace xylp
