#include "platform/ui/shell.h"

#include "platform/conventions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace xylp {

namespace {

bool fail(QString* message, const QString& text)
{
    if (message)
        *message = text;
    return false;
}

bool looksLikeAddress(const QString& text)
{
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

    if (Script::current()) {
        Script::current()->calls_.push_back(Call{Call::Kind::Open, fileOrUrl, {}, {}});
        if (!Script::current()->openFailure_.isEmpty())
            return fail(message, QStringLiteral("无法打开“%1”：%2").arg(shown, Script::current()->openFailure_));
        return true;
    }
    if (!QDesktopServices::openUrl(url))
        return fail(message, QStringLiteral("无法打开“%1”：没有可用的默认程序。").arg(shown));
    return true;
}

bool Shell::start(const QString& program, const QStringList& arguments, const QString& workdir,
                  QString* message)
{
    const QFileInfo info(program);
    if (!info.exists())
        return fail(message, QStringLiteral("无法启动“%1”：文件不存在。").arg(shownPath(program)));
    if (!info.isFile() || !info.isExecutable())
        return fail(message, QStringLiteral("无法启动“%1”：不是可执行的程序。").arg(shownPath(program)));
    const QString folder = workdir.isEmpty() ? info.absolutePath() : workdir;

    if (Script::current()) {
        Script::current()->calls_.push_back(Call{Call::Kind::Start, program, arguments, folder});
        return true;
    }
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, folder))
        return fail(message, QStringLiteral("无法启动“%1”。").arg(shownPath(program)));
    return true;
}

}  // namespace xylp
