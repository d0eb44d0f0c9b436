#pragma once
// The three interface colour themes, one per era mode. Sprites are drawn in these colours at
// start-up; widgets may tint on top.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace stuntway {

enum class ThemeId : std::uint8_t { Present, PostApocalyptic, Future };
inline constexpr int kThemeCount = 3;

struct ColorTheme {
    ThemeId id;
    std::string_view name;    ///< "present", "post", "future"
    glm::vec4 primary;        ///< buttons and main fills
    glm::vec4 secondary;      ///< second-rank fills, pedals
    glm::vec4 accent;         ///< highlights, nitro, coins
    glm::vec4 panel;          ///< panel body (translucent)
    glm::vec4 panelEdge;      ///< panel rim
    glm::vec4 text;           ///< text on panels
    glm::vec4 textDim;        ///< secondary text
    glm::vec4 positive;       ///< gains, "go"
    glm::vec4 negative;       ///< losses, brake
    glm::vec4 glow;           ///< glow halos

    /// The theme of `id`; an id out of range is misuse and gives the present theme.
    static const ColorTheme& Get(ThemeId id);
};

}  // namespace stuntway
