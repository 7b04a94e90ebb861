// The per-user settings store: values by application, section and key, kept in one INI file per
// application below a root folder (the user's configuration folder; tests give a temporary one).
#pragma once

#include <QString>

namespace xylp {

class SettingsStore {
public:
    // An empty root means the user's configuration folder.
    explicit SettingsStore(const QString& rootFolder = {});
    QString rootFolder() const { return root_; }

    QString value(const QString& app, const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;
    // False when the store could not be written.
    bool setValue(const QString& app, const QString& section, const QString& key, const QString& value);
    bool contains(const QString& app, const QString& section, const QString& key) const;

private:
    QString fileFor(const QString& app) const;
    QString root_;
};

}  // namespace xylp
