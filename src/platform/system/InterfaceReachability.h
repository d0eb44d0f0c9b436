#pragma once
#include <ifaddrs.h>

#include "platform/system/NetworkReachability.h"

namespace stuntway {

/// Judges a getifaddrs() list: an interface that is up, not loopback and has an IPv4 or IPv6
/// address means the local network is reachable. A desktop cannot tell a carrier link apart.
NetworkReachability ReachabilityFromInterfaces(const ifaddrs* interfaces);

/// The same for the machine's current interfaces; NotReachable when they cannot be read.
NetworkReachability MachineReachability();

}  // namespace stuntway
