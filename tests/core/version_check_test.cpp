/*
 * Tests how version texts become comparable numbers and how the vendor's address and contact
 * become URLs and display texts. The version test first pins the reading of fixed texts, then ties
 * the running version to that same reading, and only then compares the two. The settings test
 * writes to a store in a temporary folder and follows the values into the banner and the marquee
 * line. The tests share no state, so their order does not matter.
 */
#include "core/shared_state.h"
#include "core/vendor.h"
#include "core/version_check.h"
#include "platform/settings_store.h"
#include "support/program_version.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(VersionCheck, ComparesCharactersOneThreeAndFive)
{
    // A version text read as a number, whatever the running version.
    struct Read {
        const char* file;
        long long number;
    };
    // "2.2.1" gives 2*100 + 2*10 + 1 = 221, and the line end after it changes nothing. A character
    // that is no digit counts as 0 in its place ("2.x.5" gives 205), yet a lone "9" is expected to
    // give 90, not 900.
    for (const Read r : {Read{"2.2.0", 220}, Read{"1.9.9", 199}, Read{"2.2.1", 221}, Read{"2.3.0", 230}, Read{"3.0.0", 300},
                         Read{"", 0}, Read{"2.2", 220}, Read{"2.2.1\r\n", 221}, Read{"...", 0}, Read{"2.x.5", 205}, Read{"9", 90}})
        EXPECT_EQ(remoteVersionNumber(QString::fromLatin1(r.file)), r.number) << r.file;
    // Newer than the running version (the build's), or not.
    const SharedState state;
    // Both sides must use the same scale, or the comparisons below would mean nothing.
    EXPECT_EQ(localVersionNumber(state), remoteVersionNumber(test::programVersion()));
    struct Case {
        QString file;
        bool newer;
    };
    // An empty text and "..." read as 0, so a blank reply is not taken for an update.
    for (const Case& c : {Case{test::programVersion(), false}, Case{test::programVersion(-1, 7, 9), false},
                          Case{test::programVersion(0, 0, 1), true}, Case{test::programVersion(0, 1, 0), true},
                          Case{test::programVersion(1, 0, 0), true}, Case{test::programVersion(0, 0, 1) + "\r\n", true},
                          Case{QString(), false}, Case{QStringLiteral("..."), false}})
        EXPECT_EQ(isNewerVersion(c.file, state), c.newer) << qPrintable(c.file);
}

TEST(Vendor, AddressesKeepTheirSchemeAndJoinOneSlash)
{
    struct Case {
        const char* address;
        const char* path;
        const char* url;
    };
    // The last case drops the outer blanks and both closing slashes but keeps the two after
    // "http:". An address without a scheme gets http, and a path without a leading slash gets one.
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
    // Declared before the store, so the folder is removed only after the store is destroyed.
    QTemporaryDir root;
    SettingsStore settings(root.path());
    // Has to come before the writes: it checks the fallback while no address is stored.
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
