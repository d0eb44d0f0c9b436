#pragma once
// Opening web addresses (store pages, the privacy page) in the user's browser.
#include <string>
#include <string_view>

namespace stuntway {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Opens `url` when it passes WebAddressProblem; otherwise logs why and opens nothing.
    /// True when the address was handed on.
    bool Open(std::string_view url);

protected:
    /// Hands a checked address to the platform.
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace stuntway
