/*
 * Reads the vendor's address and contact from the settings and builds page URLs and marquee texts
 * with them.
 */
#include "core/vendor.h"

#include "core/shared_state.h"
#include "platform/settings_store.h"

namespace xylp {

VendorSettings readVendorSettings(const SettingsStore& settings)
{
    VendorSettings v;
    v.address = settings.value(kSettingsApp, kSettingsSection, kVendorAddressKey, kDefaultVendorAddress).trimmed();
    v.contact = settings.value(kSettingsApp, kSettingsSection, kVendorContactKey, kDefaultVendorContact);
    // Catches an address stored as blanks only, which trims to nothing; the contact gets no such
    // check.
    if (v.address.isEmpty())
        v.address = kDefaultVendorAddress;
    return v;
}

QString vendorUrl(const QString& address, const QString& path)
{
    QString base = address.trimmed();
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    // Every trailing slash goes, so that the join below puts in exactly one: "host//" with path
    // "a" or "/a" ends in "host/a" both times.
    while (base.endsWith(u'/'))
        base.chop(1);
    return path.startsWith(u'/') ? base + path : base + u'/' + path;
}

QString vendorBanner(const VendorSettings& vendor)
{
    return QStringLiteral("星渊罗盘网 ") + vendor.address +
           QStringLiteral(" 这里有最新的开奖信息、最权威的专家预测、最实用的彩票知识。用鼠标点击此处可使文字停止滚动。"
                          "重新启动程序可自动更新跑马灯内容。 ") +
           vendor.contact;
}

QString marqueeDefaultLine(const QString& vendorAddress)
{
    return QStringLiteral("星渊罗盘网 ") + vendorAddress +
           QStringLiteral(" ,在这里您会看到最新的开奖信息、最权威的专家点评、最实用的选号技巧！");
}

}  // namespace xylp
