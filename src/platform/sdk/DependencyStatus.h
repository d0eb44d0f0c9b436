#pragma once
#include <string_view>

namespace stuntway {

/// What an analytics dependency check found: available, or unavailable for a named reason.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// "Available", "UnavailableMissing", ...
std::string_view ToString(DependencyStatus status);

}  // namespace stuntway
