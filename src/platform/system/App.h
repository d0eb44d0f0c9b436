#pragma once
// The running application as the game sees it: quitting, its identity, its network.
#include <string_view>

#include "platform/system/NetworkReachability.h"

namespace stuntway {

class App {
public:
    virtual ~App() = default;

    /// Asks the program to end after the current frame.
    virtual void Quit() = 0;
    /// The app's package identifier, such as "org.stuntway.game".
    virtual std::string_view PackageIdentifier() const = 0;
    /// Read fresh on each call: the network may come and go while the game runs.
    virtual NetworkReachability Reachability() const = 0;
};

}  // namespace stuntway
