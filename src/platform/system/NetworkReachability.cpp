/*
 * Names reachability values for log lines, as text with static lifetime.
 */
#include "platform/system/NetworkReachability.h"

namespace stuntway {

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrier:
            return "ViaCarrier";
        case NetworkReachability::ViaLocalNetwork:
            return "ViaLocalNetwork";
    }
    // Reached just for a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

}  // namespace stuntway
