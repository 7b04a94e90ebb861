// The stored design of a user control: its properties under their keys, in the order written.
// A property equal to its default is not written; reading a missing key gives the default.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace xylp {

class StoredProperties {
public:
    void write(const QString& key, const QVariant& value, const QVariant& defaultValue)
    {
        if (value != defaultValue)
            items_.append({key, value});
    }
    // The first value stored under the key, or the default.
    QVariant read(const QString& key, const QVariant& defaultValue) const
    {
        for (const auto& item : items_)
            if (item.first == key)
                return item.second;
        return defaultValue;
    }
    const QList<QPair<QString, QVariant>>& items() const { return items_; }
    QStringList keys() const
    {
        QStringList k;
        for (const auto& item : items_)
            k << item.first;
        return k;
    }

private:
    QList<QPair<QString, QVariant>> items_;
};

}  // namespace xylp
