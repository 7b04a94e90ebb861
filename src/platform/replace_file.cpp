#include "platform/replace_file.h"

#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#endif

namespace xylp {

namespace {
ReplaceFileFailure* failing = nullptr;

bool failed(const QString& target, const QString& cause, QString* error)
{
    if (error) *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), cause);
    return false;
}
}  // namespace

ReplaceFileFailure::ReplaceFileFailure(QString cause) : cause_(std::move(cause)), previous_(failing) { failing = this; }

ReplaceFileFailure::~ReplaceFileFailure() { failing = previous_; }

bool replaceFile(const QString& finished, const QString& target, QString* error)
{
    if (failing) return failed(target, failing->cause_, error);
#ifdef _WIN32
    const QString from = QDir::toNativeSeparators(finished), to = QDir::toNativeSeparators(target);
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    return failed(target, qt_error_string(int(GetLastError())), error);
#else
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) == 0) return true;
    return failed(target, qt_error_string(errno), error);
#endif
}

}  // namespace xylp
