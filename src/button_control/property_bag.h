// The stored design of one control: named values in the order they were written. A value equal
// to the default given on writing is not stored; reading a missing name gives the default given
// on reading.
#pragma once

#include "button_control/tavrel_export.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace xylp {

class TAVRELCOOLBUTTON_EXPORT PropertyBag {
public:
    QVariant readProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Stores the value under the name (replacing an earlier one) unless it equals the default;
    // an invalid value and a null picture count as "none".
    void writeProperty(const QString& name, const QVariant& value,
                       const QVariant& defaultValue = QVariant());

    bool contains(const QString& name) const;
    QStringList keys() const;  // in the order written
    bool isEmpty() const { return entries_.isEmpty(); }

    // The byte form kept with a window's design; fromBytes refuses anything it did not write.
    QByteArray toBytes() const;
    static std::optional<PropertyBag> fromBytes(const QByteArray& bytes);

private:
    QList<QPair<QString, QVariant>> entries_;
};

}  // namespace xylp
