// The online test asked once at start-up before the downloads.
#pragma once

#include <vector>

namespace xylp {

// True when the machine has a network connection: the system's reachability report (site or
// internet) where a network-information backend gives one, otherwise anyInterfaceOnline() on the
// machine's interfaces. Never waits on the network.
bool isOnline();

// What the online test reads of one network interface.
struct InterfaceState {
    bool up = false;
    bool running = false;  // up with a carrier
    bool loopback = false;
    bool hasAddress = false;
};

// The machine's interfaces as isOnline() reads them.
std::vector<InterfaceState> interfaceStates();

// The answer without a reachability report: whether any interface other than loopback is up,
// running and has an address.
bool anyInterfaceOnline(const std::vector<InterfaceState>& interfaces);

}  // namespace xylp
