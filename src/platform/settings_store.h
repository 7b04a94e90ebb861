// The per-user settings store: values by application, section and key, kept in one INI file per
// application below a root folder (the user's configuration folder; tests give a temporary one).
// A file that cannot be read as settings is never written over.
#pragma once

#include <QSet>
#include <QString>

namespace xylp {

class SettingsStore {
public:
    // An empty root means the user's configuration folder.
    explicit SettingsStore(const QString& rootFolder = {});
    QString rootFolder() const { return root_; }
    // The file that holds an application's settings.
    QString filePath(const QString& app) const;

    QString value(const QString& app, const QString& section, const QString& key,
                  const QString& defaultValue = {}) const;
    // False, writing nothing, when the store could not be written, the application's file cannot
    // be read (readable()) or it is kept unchanged (keepUnchanged()).
    bool setValue(const QString& app, const QString& section, const QString& key, const QString& value);
    bool contains(const QString& app, const QString& section, const QString& key) const;

    // False, with the cause in *cause, when the application's file exists but cannot be read as
    // settings: it is not a regular file, cannot be opened, or is not INI text (bytes that are not
    // UTF-8, control characters, a line the reader rejects). A missing file holds no settings and
    // is readable.
    bool readable(const QString& app, QString* cause = nullptr) const;

    // From now on this store writes nothing to the application's file: it stays byte for byte as
    // it is, for the user to mend.
    void keepUnchanged(const QString& app) { kept_.insert(app); }

private:
    QString root_;
    QSet<QString> kept_;
};

}  // namespace xylp
