/*
 * Compares versions as plain integers made by joining digits: the version file's characters
 * against the program's three parts. isNewerVersion sets one against the other; the remaining
 * functions give the paths of the files involved.
 */
#include "core/version_check.h"

#include "core/shared_state.h"

namespace xylp {

namespace {
// The digit text one character of the version file contributes; nothing for "." or no character.
QString characterValue(const QString& text, int position)
{
    // Positions count from 1; past the end of the text mid() gives an empty string, not an error.
    const QString c = text.mid(position - 1, 1);
    if (c.isEmpty() || c == u'.')
        return {};
    return QString::number(static_cast<long long>(readLenient(c)));
}
}  // namespace

long long remoteVersionNumber(const QString& versionFileText)
{
    const QString text = versionFileText.left(5);
    QString revision = characterValue(text, 5);
    if (revision.isEmpty())
        revision = QStringLiteral("0");
    // Joined as text, not added: "2.3" gives "2", "3" and the filled-in "0", so 230.
    const QString joined = characterValue(text, 1) + characterValue(text, 3) + revision;
    return static_cast<long long>(readLenient(joined));
}

long long localVersionNumber(const SharedState& state)
{
    // No padding between the parts, so the order holds while minor and revision are single digits.
    const QString joined = QString::number(state.version_major) + QString::number(state.version_minor) +
                           QString::number(state.version_revision);
    return static_cast<long long>(readLenient(joined));
}

bool isNewerVersion(const QString& versionFileText, const SharedState& state)
{
    // An equal version is not newer, and an empty text counts as 0.
    return remoteVersionNumber(versionFileText) > localVersionNumber(state);
}

QString versionFilePath(const SharedState& state) { return state.path(QStringLiteral("data/ver.txt")); }
QString marqueeFilePath(const SharedState& state) { return state.path(QStringLiteral("data/pmd.txt")); }
QString marqueeDownloadFolder(const SharedState& state) { return state.path(QStringLiteral("temp")); }

QString upgradeProgramPath(const SharedState& state)
{
#ifdef Q_OS_WIN
    return state.path(QStringLiteral("xylpssq_sj.exe"));
#else
    return state.path(QStringLiteral("xylpssq_sj"));
#endif
}

}  // namespace xylp
