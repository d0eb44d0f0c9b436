/*
 * Judges reachability from the addresses on the machine's interfaces, without sending any traffic.
 * MachineReachability() fetches the list, has ReachabilityFromInterfaces() scan it, and frees it
 * before returning.
 */
#include "platform/system/InterfaceReachability.h"

#include <net/if.h>
#include <sys/socket.h>

#include "platform/engine/Log.h"

namespace stuntway {

NetworkReachability ReachabilityFromInterfaces(const ifaddrs* interfaces) {
    for (const ifaddrs* it = interfaces; it != nullptr; it = it->ifa_next) {
        // getifaddrs() may list an interface with no address, and reading its family would
        // dereference null.
        if (it->ifa_addr == nullptr) continue;
        int family = it->ifa_addr->sa_family;
        bool up = (it->ifa_flags & IFF_UP) != 0;
        bool loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        // An interface has one entry per address, so one skipped here for another family can still
        // match through its later IPv4 entry.
        if (up && !loopback && (family == AF_INET || family == AF_INET6)) {
            return NetworkReachability::ViaLocalNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

NetworkReachability MachineReachability() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        Log().warn("[network] cannot list the network interfaces");
        return NetworkReachability::NotReachable;
    }
    NetworkReachability reachability = ReachabilityFromInterfaces(interfaces);
    ::freeifaddrs(interfaces);
    return reachability;
}

}  // namespace stuntway
