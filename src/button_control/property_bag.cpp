/*
 * Keeps named values in a list and converts the list to and from bytes. A value equal to its
 * default leaves no entry, so the reader must pass the same default to get it back. The byte form
 * is a header with the entry count, then name and value pairs; reading it yields a whole bag or
 * nothing.
 */
#include "button_control/property_bag.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QPixmap>

namespace xylp {

namespace {

constexpr quint32 kMagic = 0x54434250;  // "TCBP"
constexpr quint16 kFormat = 1;

bool isNone(const QVariant& v)
{
    if (!v.isValid()) return true;
    if (v.metaType() == QMetaType::fromType<QPixmap>()) return v.value<QPixmap>().isNull();
    return false;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // QVariant's == would tell a null picture from an invalid value, so "none" is settled before
    // it is used.
    if (isNone(a) || isNone(b)) return isNone(a) && isNone(b);
    if (a.metaType() == QMetaType::fromType<QFont>() && b.metaType() == QMetaType::fromType<QFont>())
        return a.value<QFont>() == b.value<QFont>();
    return a == b;
}

}  // namespace

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    // A stored "none" is returned as it is; the default stands in only for a missing name.
    for (const auto& e : entries_)
        if (e.first == name) return e.second;
    return defaultValue;
}

void PropertyBag::writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // The old entry goes even when the new value is the default, or the stale value would be read
    // back. A rewritten name moves to the end.
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == name) {
            entries_.removeAt(i);
            break;
        }
    }
    if (!sameValue(value, defaultValue)) entries_.append({name, value});
}

bool PropertyBag::contains(const QString& name) const
{
    for (const auto& e : entries_)
        if (e.first == name) return true;
    return false;
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto& e : entries_) out << e.first;
    return out;
}

QByteArray PropertyBag::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins the encoding, which can differ between Qt stream versions; fromBytes must set the same
    // one.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << quint32(entries_.size());
    for (const auto& e : entries_) out << e.first << e.second;
    return bytes;
}

std::optional<PropertyBag> PropertyBag::fromBytes(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, count = 0;
    quint16 format = 0;
    in >> magic >> format >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat) return std::nullopt;
    PropertyBag bag;
    // A count larger than the data holds ends at the first failed read, and the partial bag is
    // dropped.
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QVariant value;
        in >> name >> value;
        if (in.status() != QDataStream::Ok) return std::nullopt;
        bag.entries_.append({name, value});
    }
    if (!in.atEnd()) return std::nullopt;
    return bag;
}

}  // namespace xylp
