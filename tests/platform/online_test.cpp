// The online test on networks built for it: each case runs the probe program in a network namespace
// of its own (unshare, as an unprivileged user) after setting up its interfaces with ip.
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// Runs `setup` and then the probe in a fresh network namespace; the probe's answer, or the error.
QString probeIn(const QString& setup)
{
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("--net"), QStringLiteral("--map-root-user"), QStringLiteral("sh"), QStringLiteral("-ec"),
             setup + QStringLiteral("\nexec \"$0\""), QStringLiteral(XYLP_ONLINE_PROBE)});
    if (!p.waitForFinished(20000)) return QStringLiteral("timed out");
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed (%1): ").arg(p.exitCode()) + QString::fromLocal8Bit(p.readAllStandardError());
    return out;
}

TEST(Online, FollowsTheInterfacesOfTheNetworkItRunsIn)
{
    // Nothing but a loopback that is down: offline. Any other answer than the probe's two means
    // this machine cannot build the namespaces.
    const QString bare = probeIn(QStringLiteral("true"));
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty()
        || (bare != QStringLiteral("online") && bare != QStringLiteral("offline")))
        GTEST_SKIP() << "this machine cannot build network namespaces (unshare --net --map-root-user, ip): "
                     << bare.toStdString();
    EXPECT_EQ(bare.toStdString(), "offline");
    // A veth pair: v0 carries the address, v1 is its far end; v0 runs only while v1 is up.
    const QString pair = QStringLiteral("ip link add v0 type veth peer name v1\n"
                                        "ip addr add 10.9.9.9/24 dev v0\n");
    const struct {
        const char* name;
        QString setup;
        const char* answer;
    } cases[] = {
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
