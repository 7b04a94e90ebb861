// The vendor's web server and customer-service contact: both are settings (application xylp_ssq,
// section CfgRoot). The address may carry its scheme (http or https); without one, http is used.
#pragma once

#include <QString>

namespace xylp {

class SettingsStore;

inline const QString kVendorAddressKey = QStringLiteral("vendor_url");
inline const QString kVendorContactKey = QStringLiteral("vendor_contact");
inline const QString kDefaultVendorAddress = QStringLiteral("http://www.xylp.example");
inline const QString kDefaultVendorContact = QStringLiteral("客服信箱 service@xylp.example");

struct VendorSettings {
    QString address = kDefaultVendorAddress;
    QString contact = kDefaultVendorContact;
};

VendorSettings readVendorSettings(const SettingsStore& settings);

// The full address of a page or file on the vendor's server: address + path, one "/" between them;
// an address without a scheme gets "http://".
QString vendorUrl(const QString& address, const QString& path);

// The vendor banner the main window puts into the marquee at start-up.
QString vendorBanner(const VendorSettings& vendor);

// The marquee's default line, stored when it is given an empty message or key.
QString marqueeDefaultLine(const QString& vendorAddress);

}  // namespace xylp
