/*
 * Folds every way a read can fail into one empty optional, and moves the text out rather than
 * copying it.
 */
#include "track/ContentText.h"

#include "platform/engine/RegularFile.h"

namespace stuntway::game {

std::optional<std::string> ReadContentText(const std::filesystem::path& file, std::size_t maxBytes) {
    RegularFileRead read = ReadRegularFile(file, maxBytes);
    if (!read.Read()) return std::nullopt;
    return std::move(read.text);
}

}  // namespace stuntway::game
