#pragma once
#include <string>
#include <string_view>

namespace stuntway {

/// Why `url` may not be handed to a browser, or empty when it may: an http or https address
/// with a plain host name and only the characters such addresses need. Anything a shell or an
/// argument parser could read as more than one address (separators, quotes, `$`, back-ticks,
/// white space, a leading '-') is refused, as are other schemes and user names in the host.
std::string WebAddressProblem(std::string_view url);

}  // namespace stuntway
