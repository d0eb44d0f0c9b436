#pragma once
#include <functional>
#include <optional>
#include <string>

namespace stuntway {

/// Reads one environment variable; nothing when unset. Injected so tests need not change the
/// process environment.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

/// The real process environment.
std::optional<std::string> ProcessEnvironment(const char* name);

}  // namespace stuntway
