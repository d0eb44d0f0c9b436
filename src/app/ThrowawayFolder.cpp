/*
 * Makes a uniquely named temporary folder and deletes it with its owner.
 */
#include "app/ThrowawayFolder.h"

#include <string>
#include <system_error>

#include <stdlib.h>

namespace stuntway::app {

ThrowawayFolder::ThrowawayFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "stuntway-demo-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!error && mkdtemp(pattern.data())) path_ = pattern;
}

ThrowawayFolder::~ThrowawayFolder() {
    if (path_.empty()) return;
    std::error_code error;
    // The error-code form reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, error);
}

}  // namespace stuntway::app
