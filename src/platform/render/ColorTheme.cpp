/*
 * Holds the fixed table of interface palettes and looks one up by theme id.
 */
#include "platform/render/ColorTheme.h"

#include <array>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {
// Splits 0xRRGGBB into channels of 0..1: 0xff8a1f gives 255, 138 and 31, so about 1.0, 0.54 and
// 0.12.
constexpr glm::vec4 Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

// Rows must stay in ThemeId order, because Get() uses the id's value as the index.
const std::array<ColorTheme, kThemeCount> kThemes{{
    {ThemeId::Present, "present", Rgb(0xff8a1f), Rgb(0x2f7fd8), Rgb(0xffd23f), Rgb(0x14233a, 0.86f),
     Rgb(0x4aa3ff), Rgb(0xffffff), Rgb(0xb9c9dd), Rgb(0x49d66b), Rgb(0xe8423a), Rgb(0xffb347)},
    {ThemeId::PostApocalyptic, "post", Rgb(0xb5522a), Rgb(0x6b7436), Rgb(0xe0a93b), Rgb(0x2a2119, 0.88f),
     Rgb(0x8f6a3e), Rgb(0xf1e4c8), Rgb(0xb3a383), Rgb(0x9bb04a), Rgb(0xc2391e), Rgb(0xe07b39)},
    {ThemeId::Future, "future", Rgb(0x19e3ff), Rgb(0xff2bd6), Rgb(0xf6ff4a), Rgb(0x0b0a24, 0.82f),
     Rgb(0x19e3ff), Rgb(0xeaffff), Rgb(0x8ab8d6), Rgb(0x3dffb0), Rgb(0xff3d6e), Rgb(0x4af0ff)},
}};
}  // namespace

const ColorTheme& ColorTheme::Get(ThemeId id) {
    const auto index = static_cast<std::size_t>(id);
    // An id cast from a plain number can lie past the last enumerator, so it is checked before
    // indexing.
    if (index >= kThemes.size()) {
        Log().warn("ColorTheme::Get: no theme {}, using present", index);
        return kThemes[0];
    }
    return kThemes[index];
}

}  // namespace stuntway
