/*
 * Turns a path or an address into a URL, refuses it with a message when its scheme is not allowed
 * or its local file is absent, and only then passes it to the current script or the desktop.
 */
#include "platform/ui/shell.h"

#include "platform/conventions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace xylp {

namespace {

bool fail(QString* message, const QString& text)
{
    if (message) *message = text;
    return false;
}

bool looksLikeAddress(const QString& text)
{
    // "mailto:" needs its own test because it has no slashes; a path such as C:/a.txt has a colon
    // but no "://", so it stays a path.
    return text.contains(QLatin1String("://")) || text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

}  // namespace

bool Shell::open(const QString& fileOrUrl, QString* message)
{
    QUrl url;
    const bool address = looksLikeAddress(fileOrUrl);
    const QString shown = address ? fileOrUrl : shownPath(fileOrUrl);
    if (address) {
        url = QUrl(fileOrUrl, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || !(scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"file"))
            return fail(message, QStringLiteral("无法打开“%1”：地址无效。").arg(shown));
    } else {
        url = QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    }
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return fail(message, QStringLiteral("无法打开“%1”：文件不存在。").arg(shown));

    if (Script::current()) return scriptedOpen(Call{Call::Kind::Open, fileOrUrl, {}, {}}, shown, message);
    if (!QDesktopServices::openUrl(url))
        return fail(message, noDefaultProgram(shown));
    return true;
}

}  // namespace xylp
