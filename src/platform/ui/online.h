// The online test asked once at start-up before the downloads.
#pragma once

namespace xylp {

// True when the machine has a network connection: the system's reachability report (site or
// internet) where a network-information backend gives one, otherwise whether any interface other
// than loopback is up and running. Never waits on the network.
bool isOnline();

}  // namespace xylp
