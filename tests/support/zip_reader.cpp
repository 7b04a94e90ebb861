/*
 * Finds an entry by scanning the archive for local headers, not through its central directory, and
 * takes the first whose name matches. zipEntry reads the whole file into memory, returns stored
 * bytes as they lie and passes deflated ones to inflateFrom.
 */
#include "support/zip_reader.h"

#include <QFile>
#include <zlib.h>

namespace xylp::test {

namespace {
unsigned le16(const QByteArray& b, qsizetype at)
{
    // uchar keeps bytes from 0x80 up from being sign-extended.
    return unsigned(uchar(b[at])) | unsigned(uchar(b[at + 1])) << 8;
}

// Inflates raw deflate data from `at` to its end.
QByteArray inflateFrom(const QByteArray& zip, qsizetype at)
{
    z_stream s{};
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return {};
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + at));
    // The input runs on past the entry; the deflate stream marks its own end.
    s.avail_in = uInt(zip.size() - at);
    QByteArray out;
    char chunk[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(chunk);
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - s.avail_out));
    }
    inflateEnd(&s);
    // Data cut short or damaged ends the loop with another code and gives nothing, not the part
    // inflated so far.
    return rc == Z_STREAM_END ? out : QByteArray();
}
}  // namespace

QByteArray zipEntry(const QString& zipPath, const QString& name)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray zip = f.readAll();
    const QByteArray wanted = name.toUtf8();
    // Every local header: signature, then method at +8, sizes at +18/+22, name and extra lengths
    // at +26/+28. The data follows the name and the extra field.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0 && at + 30 <= zip.size(); at = zip.indexOf("PK\x03\x04", at + 4)) {
        const unsigned method = le16(zip, at + 8);
        const unsigned nameLength = le16(zip, at + 26);
        const unsigned extraLength = le16(zip, at + 28);
        if (zip.mid(at + 30, nameLength) != wanted) continue;
        const qsizetype data = at + 30 + nameLength + extraLength;
        if (method == 8) return inflateFrom(zip, data);
        if (method == 0) {
            // Low half first: 70000 is stored as 4464 and 1, and 4464 | 1 << 16 gives it back.
            const unsigned size = le16(zip, at + 22) | le16(zip, at + 24) << 16;
            return zip.mid(data, size);
        }
        return {};
    }
    return {};
}

}  // namespace xylp::test
