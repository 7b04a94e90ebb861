/*
 * Asks the system for the volume and file number of the folder a path leads to and joins them as
 * text; every failure gives an empty string, so two empty results do not mean one folder.
 */
#include "platform/folder_identity.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace xylp {

QString folderIdentity(const QString& path)
{
#ifdef _WIN32
    // Opened through every link and junction on the way: the folder they lead to.
    const std::wstring native = QDir::toNativeSeparators(QDir(path).absolutePath()).toStdWString();
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE handle = CreateFileW(native.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return QString();
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
    if (!read) return QString();
    // The high half is widened before the shift to keep its bits: high 1 and low 2 give
    // 4294967298.
    return QStringLiteral("volume %1 file %2").arg(quint64(info.dwVolumeSerialNumber)).arg((quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
#else
    struct stat st {};
    // stat follows a link at the end, so S_ISDIR judges its target.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return QString();
    return QStringLiteral("device %1 inode %2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
#endif
}

}  // namespace xylp
