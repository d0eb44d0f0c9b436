#include "track/ContentText.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace stuntway::game {

std::optional<std::string> ReadContentText(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace stuntway::game
