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
ReplaceFileFailure* scriptedFailure = nullptr;

bool replacementFailed(const QString& target, const QString& cause, QString* error)
{
    if (error) *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), cause);
    return false;
}
}  // namespace

ReplaceFileFailure::ReplaceFileFailure(QString cause) : cause_(std::move(cause)), previous_(scriptedFailure) { scriptedFailure = this; }

ReplaceFileFailure::~ReplaceFileFailure() { scriptedFailure = previous_; }

bool replaceFile(const QString& finished, const QString& target, QString* error)
{
    if (scriptedFailure) return replacementFailed(target, scriptedFailure->cause_, error);
#ifdef _WIN32
    const QString from = QDir::toNativeSeparators(finished), to = QDir::toNativeSeparators(target);
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    return replacementFailed(target, qt_error_string(int(GetLastError())), error);
#else
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) == 0) return true;
    return replacementFailed(target, qt_error_string(errno), error);
#endif
}

}  // namespace xylp
