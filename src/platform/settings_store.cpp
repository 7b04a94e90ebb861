#include "platform/settings_store.h"

#include "platform/conventions.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace xylp {

SettingsStore::SettingsStore(const QString& rootFolder) : root_(rootFolder)
{
    if (root_.isEmpty())
        root_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/xylp");
}

QString SettingsStore::fileFor(const QString& app) const
{
    return root_ + u'/' + cleanFileName(app) + QStringLiteral(".ini");
}

QString SettingsStore::value(const QString& app, const QString& section, const QString& key,
                             const QString& defaultValue) const
{
    QSettings s(fileFor(app), QSettings::IniFormat);
    return s.value(section + u'/' + key, defaultValue).toString();
}

bool SettingsStore::contains(const QString& app, const QString& section, const QString& key) const
{
    QSettings s(fileFor(app), QSettings::IniFormat);
    return s.contains(section + u'/' + key);
}

bool SettingsStore::setValue(const QString& app, const QString& section, const QString& key, const QString& value)
{
    QDir().mkpath(root_);
    QSettings s(fileFor(app), QSettings::IniFormat);
    s.setValue(section + u'/' + key, value);
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace xylp
