#include "core/shared_state.h"
#include "core/vendor.h"
#include "core/version_check.h"
#include "platform/settings_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(VersionCheck, ComparesCharactersOneThreeAndFive)
{
    struct Case {
        const char* file;
        long long number;
        bool newer;
    };
    const SharedState state;  // 2.2.0
    EXPECT_EQ(localVersionNumber(state), 220);
    for (const Case c : {Case{"2.2.0", 220, false}, Case{"1.9.9", 199, false}, Case{"2.2.1", 221, true},
                         Case{"2.3.0", 230, true}, Case{"3.0.0", 300, true}, Case{"", 0, false},
                         Case{"2.2", 220, false}, Case{"2.2.1\r\n", 221, true}, Case{"...", 0, false},
                         Case{"2.x.5", 205, false}, Case{"9", 90, false}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(remoteVersionNumber(QString::fromLatin1(c.file)), c.number);
        EXPECT_EQ(isNewerVersion(QString::fromLatin1(c.file), state), c.newer);
    }
}

TEST(Vendor, AddressesKeepTheirSchemeAndJoinOneSlash)
{
    struct Case {
        const char* address;
        const char* path;
        const char* url;
    };
    for (const Case c : {Case{"http://h.example", "/ssq/pmd.txt", "http://h.example/ssq/pmd.txt"},
                         Case{"https://h.example/", "/ssq/ver.txt", "https://h.example/ssq/ver.txt"},
                         Case{"h.example", "FX/ssq.htm", "http://h.example/FX/ssq.htm"},
                         Case{" http://127.0.0.1:8080// ", "/a", "http://127.0.0.1:8080/a"}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(vendorUrl(QString::fromLatin1(c.address), QString::fromLatin1(c.path)), QString::fromLatin1(c.url));
    }
}

TEST(Vendor, AddressAndContactAreSettings)
{
    QTemporaryDir root;
    SettingsStore settings(root.path());
    EXPECT_EQ(readVendorSettings(settings).address, kDefaultVendorAddress);
    settings.setValue(kSettingsApp, kSettingsSection, kVendorAddressKey, QStringLiteral("https://v.example"));
    settings.setValue(kSettingsApp, kSettingsSection, kVendorContactKey, QStringLiteral("电话 123"));
    const VendorSettings v = readVendorSettings(settings);
    EXPECT_EQ(v.address, QStringLiteral("https://v.example"));
    EXPECT_TRUE(vendorBanner(v).startsWith(QStringLiteral("星渊罗盘网 https://v.example 这里有最新的开奖信息")));
    EXPECT_TRUE(vendorBanner(v).endsWith(QStringLiteral("重新启动程序可自动更新跑马灯内容。 电话 123")));
    EXPECT_EQ(marqueeDefaultLine(v.address),
              QStringLiteral("星渊罗盘网 https://v.example ,在这里您会看到最新的开奖信息、最权威的专家点评、最实用的选号技巧！"));
}

}  // namespace
}  // namespace xylp
