// The online test: its rule on interface lists given to it (on every machine), and the whole test
// on networks built for it: each case runs the probe program in a network namespace of its own
// (unshare, as an unprivileged user) after setting up its interfaces with ip.
#include "platform/ui/online.h"
#include "support/command.h"
#include "support/needs.h"

#include <QProcess>
#include <algorithm>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace xylp {
namespace {

using test::runs;

TEST(Online, OnlineWhenAnInterfaceOtherThanLoopbackIsUpRunningAndHasAnAddress)
{
    const InterfaceState lo{true, true, true, true};
    const InterfaceState eth{true, true, false, true};
    const struct {
        const char* name;
        std::vector<InterfaceState> interfaces;
        bool online;
    } cases[] = {
        {"no interface", {}, false},
        {"the loopback alone", {lo}, false},
        {"an interface up, running, with an address", {eth}, true},
        {"the same beside the loopback", {lo, eth}, true},
        {"up without a carrier", {lo, {true, false, false, true}}, false},
        {"down", {lo, {false, false, false, true}}, false},
        {"up and running without an address", {lo, {true, true, false, false}}, false},
        {"one of several", {{true, false, false, true}, {false, false, false, false}, eth, lo}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(anyInterfaceOnline(c.interfaces), c.online);
    }
}

// The machine's own list: every network (a namespace too) has a loopback.
TEST(Online, TheMachinesInterfacesHoldTheLoopback)
{
    const std::vector<InterfaceState> states = interfaceStates();
    EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const InterfaceState& i) { return i.loopback; }));
}

// Runs `setup` and then the probe in a fresh network namespace; the probe's answer, or the error.
QString probeIn(const QString& setup)
{
    QString answer;
    const QString error = runs(QStringLiteral("unshare"),
                               {QStringLiteral("--net"), QStringLiteral("--map-root-user"), QStringLiteral("sh"),
                                QStringLiteral("-ec"), setup + QStringLiteral("\nexec \"$0\""),
                                QStringLiteral(XYLP_ONLINE_PROBE)},
                               &answer);
    return error.isEmpty() ? answer : error;
}

// Where the machine cannot build the namespaces (unshare --net --map-root-user, as containers
// often forbid) or has no ip, the test skips, except under CI, where it fails. Once the machine
// can, any answer of the probe but the expected one fails.
TEST(Online, FollowsTheInterfacesOfTheNetworkItRunsIn)
{
    const QString capability =
        runs(QStringLiteral("unshare"), {QStringLiteral("--net"), QStringLiteral("--map-root-user"), QStringLiteral("true")});
    XYLP_NEEDS(capability.isEmpty(), "network namespaces of an unprivileged user: " << capability.toStdString());
    XYLP_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty(), "ip (iproute2)");
    // A veth pair: v0 carries the address, v1 is its far end; v0 runs only while v1 is up.
    const QString pair = QStringLiteral("ip link add v0 type veth peer name v1\n"
                                        "ip addr add 10.9.9.9/24 dev v0\n");
    const struct {
        const char* name;
        QString setup;
        const char* answer;
    } cases[] = {
        {"nothing but the loopback, down", QStringLiteral("true"), "offline"},
        {"nothing but the loopback, up", QStringLiteral("ip link set lo up"), "offline"},
        {"an interface with an address and a default route",
         QStringLiteral("ip link set lo up\n") + pair
             + QStringLiteral("ip link set v1 up\nip link set v0 up\nip route add default dev v0"),
         "online"},
        {"an interface up without a carrier", pair + QStringLiteral("ip link set v0 up"), "offline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probeIn(c.setup).toStdString(), c.answer);
    }
}

}  // namespace
}  // namespace xylp
