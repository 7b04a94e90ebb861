// Opening a page of the vendor's web site in the default browser, as every window does it.
#pragma once

#include <QString>

class QWidget;

namespace xylp {

class SettingsStore;

// Opens the vendor's address (a setting) followed by path, showing the busy pointer meanwhile.
// When the request cannot be made, a message names the address and the cause.
void openVendorPage(QWidget* parent, const SettingsStore& settings, const QString& path);

}  // namespace xylp
