/*
 * Keeps each app's settings as text in an ini file of its own under one root folder. Each call
 * opens the file afresh through QSettings, so no values are held between calls. Reads fall back to
 * the caller's default, while a write first has to pass readable(), so a file that is not
 * understood is not rewritten.
 */
#include "platform/settings_store.h"

#include "platform/conventions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

namespace xylp {

SettingsStore::SettingsStore(const QString& rootFolder) : root_(rootFolder)
{
    if (root_.isEmpty())
        root_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/xylp");
}

QString SettingsStore::filePath(const QString& app) const
{
    return root_ + u'/' + cleanFileName(app) + QStringLiteral(".ini");
}

QString SettingsStore::value(const QString& app, const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    QSettings s(filePath(app), QSettings::IniFormat);
    return s.value(section + u'/' + key, defaultValue).toString();
}

bool SettingsStore::contains(const QString& app, const QString& section, const QString& key) const
{
    QSettings s(filePath(app), QSettings::IniFormat);
    return s.contains(section + u'/' + key);
}

bool SettingsStore::readable(const QString& app, QString* cause) const
{
    auto refuse = [&](const QString& why) {
        if (cause) *cause = why;
        return false;
    };
    const QString path = filePath(app);
    const QFileInfo info(path);
    // A missing file passes, so a first setValue() can create it; a link to nothing goes on and is
    // refused as no file.
    if (!info.exists() && !info.isSymLink()) return true;
    if (!info.isFile()) return refuse(QStringLiteral("不是文件"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return refuse(QStringLiteral("无法打开"));
    const QByteArray bytes = f.readAll();
    // readAll() returns what it got even when reading breaks off, so only error() tells a partial
    // read.
    if (f.error() != QFileDevice::NoError) return refuse(QStringLiteral("读取出错"));
    // The reader takes almost any bytes, so the text is checked here: settings are UTF-8 text.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    bool control = false;
    // Valid UTF-8 can still be binary: a 0x00 byte decodes without error but is refused here.
    for (QChar c : text) control = control || (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n');
    if (utf8.hasError() || control) return refuse(QStringLiteral("内容不是设置文件的文字"));
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return refuse(QStringLiteral("内容不是设置文件的格式"));
    return true;
}

bool SettingsStore::setValue(const QString& app, const QString& section, const QString& key, const QString& value)
{
    if (kept_.contains(app) || !readable(app)) return false;
    QDir().mkpath(root_);
    QSettings s(filePath(app), QSettings::IniFormat);
    s.setValue(section + u'/' + key, value);
    // Writes now rather than in the destructor, so that status() covers the write itself.
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace xylp
