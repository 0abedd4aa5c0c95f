// Reachability as the system's network interfaces tell it (the browser's form:
// browser/online_state.cpp).
#include "eng/services/net/network.h"

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace eng {

// True once one interface other than loopback is up and running with an IPv4 or IPv6 address; no
// host is contacted. An unreadable list counts as offline, while platforms without this query
// report true.
bool anyInterfaceUp() {
#if defined(__unix__) || defined(__APPLE__)
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
        int family = i->ifa_addr->sa_family;
        up = (family == AF_INET || family == AF_INET6) && (i->ifa_flags & IFF_RUNNING);
    }
    freeifaddrs(list);
    return up;
#else
    return true;
#endif
}

} // namespace eng
