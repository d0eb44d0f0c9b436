#pragma once
#include <functional>

#include "platform/system/App.h"

namespace stuntway {

/// Reads the network's reachability fresh on each call.
using ReachabilitySource = std::function<NetworkReachability()>;

/// The reachability `app` reports; `app` must outlive the source.
inline ReachabilitySource ReachabilityOf(const App& app) {
    return [&app] { return app.Reachability(); };
}

}  // namespace stuntway
