#include "core/ContentFolder.h"

#include <cstdlib>

namespace stuntway::game {

std::filesystem::path ContentFolder() {
    if (const char* overridden = std::getenv("STUNTWAY_CONTENT_DIR"); overridden && *overridden) {
        return overridden;
    }
    return STUNTWAY_DEFAULT_CONTENT_DIR;
}

}  // namespace stuntway::game
