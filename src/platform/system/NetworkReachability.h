#pragma once
#include <string_view>

namespace stuntway {

/// How the device reaches the internet, as far as the platform can tell.
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalNetwork };

std::string_view ToString(NetworkReachability reachability);

}  // namespace stuntway
