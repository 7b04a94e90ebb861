#include "support/disk_use.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif
#include <zlib.h>

#ifdef _WIN32
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace xylp::test {

QFileDevice::Permissions filePermissions(const QString& path)
{
#ifdef _WIN32
    ++qt_ntfs_permission_lookup;
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    --qt_ntfs_permission_lookup;
    return permissions;
#else
    return QFileInfo(path).permissions();
#endif
}

qint64 largestFileWritten(const QString& folder)
{
    qint64 largest = 0;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (walk.hasNext()) largest = std::max(largest, QFileInfo(walk.next()).size());
    // An open file names its folder in its link under /proc/self/fd, also when it has no name of
    // its own ("<folder>/#1234 (deleted)"); stat through the link gives its size.
    const QString below = QFileInfo(folder).canonicalFilePath() + u'/';
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString link = fds.filePath(fd);
        if (!QFile::symLinkTarget(link).startsWith(below)) continue;
        struct stat st {};
        if (::stat(QFile::encodeName(link).constData(), &st) == 0 && S_ISREG(st.st_mode))
            largest = std::max<qint64>(largest, st.st_size);
    }
    return largest;
}

#ifdef _WIN32
// The same figures from the Windows process counters: the peak and current commit stand for the
// virtual size, the working set for the resident size. Windows has no way to restart a peak.
qint64 memoryStatus(const char* field)
{
    PROCESS_MEMORY_COUNTERS c{};
    c.cb = sizeof c;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c)) return 0;
    const QByteArray name(field);
    if (name == "VmPeak") return qint64(c.PeakPagefileUsage);
    if (name == "VmSize") return qint64(c.PagefileUsage);
    if (name == "VmHWM") return qint64(c.PeakWorkingSetSize);
    if (name == "VmRSS") return qint64(c.WorkingSetSize);
    return 0;
}

bool restartResidentPeak() { return false; }
#else
qint64 memoryStatus(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

bool restartResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
}

#endif

QByteArray madeUpBody(qint64 size) { return QByteArray(size, 'x'); }

QByteArray gzipped(const QByteArray& bytes)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    QByteArray out(int(deflateBound(&z, uLong(bytes.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return done == Z_STREAM_END ? out : QByteArray();
}

}  // namespace xylp::test
