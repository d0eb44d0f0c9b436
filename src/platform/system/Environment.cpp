/*
 * Copies the text getenv points at, and keeps a variable set to nothing distinct from an unset
 * one.
 */
#include "platform/system/Environment.h"

#include <cstdlib>

namespace stuntway {

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace stuntway
