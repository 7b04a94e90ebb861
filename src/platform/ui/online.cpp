/*
 * Decides whether the machine is connected by asking Qt's reachability report first and scanning
 * the network interfaces when no backend loads or the report is Unknown.
 */
#include "platform/ui/online.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace xylp {

std::vector<InterfaceState> interfaceStates()
{
    std::vector<InterfaceState> states;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto flags = i.flags();
        states.push_back({flags.testFlag(QNetworkInterface::IsUp), flags.testFlag(QNetworkInterface::IsRunning),
                          flags.testFlag(QNetworkInterface::IsLoopBack), !i.addressEntries().isEmpty()});
    }
    return states;
}

bool anyInterfaceOnline(const std::vector<InterfaceState>& interfaces)
{
    // One interface must pass all four tests by itself: a running adapter without an address plus
    // a loopback with one still give false, as does an empty list.
    for (const InterfaceState& i : interfaces)
        if (i.up && i.running && !i.loopback && i.hasAddress) return true;
    return false;
}

bool isOnline()
{
    // instance() is null until a backend is loaded, so loading is tried only then, and the switch
    // is reached only with a backend present.
    if (QNetworkInformation::instance()
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Site:
            return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
            return false;
        case QNetworkInformation::Reachability::Unknown:
            break;
        }
    }
    return anyInterfaceOnline(interfaceStates());
}

}  // namespace xylp
