// The interface sprites: every theme draws every name, with real content, distinct colours,
// sane 9-slice borders, and a packing that keeps sprites apart.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/render/SpriteArt.h"

namespace stuntway {
namespace {

// Sorts pixels by alpha. A fully clear pixel goes into neither count, so opaque + partial is the
// number of pixels that the drawing touched.
struct Coverage {
    int opaque = 0;
    int partial = 0;
};

// Reads alpha alone and ignores colour. An alpha of 255 is opaque, and 1 to 254 is partial, which
// is what a smoothed edge leaves behind. A bitmap without pixels gives two zeros.
Coverage Measure(const Bitmap& b) {
    Coverage c;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const int a = b.At(x, y).a;
            if (a == 255) ++c.opaque;
            else if (a > 0) ++c.partial;
        }
    }
    return c;
}

class SpriteArtThemeTest : public ::testing::TestWithParam<ThemeId> {};

TEST_P(SpriteArtThemeTest, EveryNameIsDrawnWithAntiAliasedContent) {
    const ColorTheme& theme = ColorTheme::Get(GetParam());
    for (std::string_view name : SpriteArt::Names()) {
        const Bitmap b = SpriteArt::Draw(name, theme);
        ASSERT_FALSE(b.Empty()) << name;
        const Coverage c = Measure(b);
        // The floor is a twentieth of the area, in integer division. A 64 by 64 picture has 4096
        // pixels, and 4096 / 20 is 204, so it needs at least 205 touched pixels.
        EXPECT_GT(c.opaque + c.partial, b.Width() * b.Height() / 20) << name << " is nearly empty";
        // kWhite leaves the loop here, so neither the soft edge check nor the corner check below
        // applies to it.
        if (name == sprite_names::kWhite) continue;
        EXPECT_GT(c.partial, 0) << name << " has hard edges";
        // Shapes sit inside their picture: the corner pixel is clear unless the shape is a panel.
        if (name != sprite_names::kPanel && name != sprite_names::kButton && name != sprite_names::kButtonPressed &&
            name != sprite_names::kBar) {
            EXPECT_EQ(b.At(0, 0).a, 0) << name;
        }
    }
}

TEST_P(SpriteArtThemeTest, AtlasHoldsEveryNameWithBordersThatFit) {
    const SpriteAtlas atlas = SpriteArt::BuildAtlas(ColorTheme::Get(GetParam()), 1.5f);
    // Equal counts together with the lookup by name below tie the atlas to the list of names in
    // both directions: a missing sprite fails the lookup, and an added one fails the count.
    ASSERT_EQ(atlas.Names().size(), SpriteArt::Names().size());
    std::vector<Rect2D> regions;
    for (std::string_view name : SpriteArt::Names()) {
        const SpritePtr sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->texture, atlas.AtlasTexture());
        // x and z are taken along the width, y and w along the height. The strict comparison
        // leaves some middle between two opposite borders; if they met, a 9-slice would have
        // nothing to stretch.
        EXPECT_LT(sprite->border.x + sprite->border.z, sprite->region.width) << name;
        EXPECT_LT(sprite->border.y + sprite->border.w, sprite->region.height) << name;
        const Rect2D uv = sprite->UvRect();
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.Right(), 1.0f);
        regions.push_back(sprite->region);
    }
    // Starting j at i + 1 compares each pair once and never sets a region against itself, which
    // would always overlap.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            EXPECT_TRUE(Rect2D::Intersect(regions[i], regions[j]).Empty()) << "regions " << i << " and " << j << " overlap";
        }
    }
    const SpritePtr panel = atlas.Find(sprite_names::kPanel);
    EXPECT_TRUE(panel->HasBorder());
    EXPECT_FLOAT_EQ(panel->region.width, 96.0f) << "scale 1.5 of a 64 px panel";
}

INSTANTIATE_TEST_SUITE_P(Themes, SpriteArtThemeTest,
                         ::testing::Values(ThemeId::Present, ThemeId::PostApocalyptic, ThemeId::Future));

TEST(SpriteArtTest, ThemesGiveTheSameShapeDifferentColours) {
    const Bitmap present = SpriteArt::Draw(sprite_names::kButton, ColorTheme::Get(ThemeId::Present));
    const Bitmap future = SpriteArt::Draw(sprite_names::kButton, ColorTheme::Get(ThemeId::Future));
    // The same pixel is read from both bitmaps below, so the widths have to match before the
    // comparison means anything.
    ASSERT_EQ(present.Width(), future.Width());
    const glm::vec4 a = present.ColorAt(32, 30);
    const glm::vec4 b = future.ColorAt(32, 30);
    // This is the distance between the two colours in RGB with channels from 0 to 1, where black
    // to white is about 1.73. Alpha is left out here and has to be equal on the next line, because
    // a theme may change the colour but not the shape.
    EXPECT_GT(glm::length(glm::vec3(a) - glm::vec3(b)), 0.3f);
    EXPECT_EQ(present.At(32, 30).a, future.At(32, 30).a);
    // Present is warm orange, future neon cyan.
    EXPECT_GT(a.r, a.b);
    EXPECT_GT(b.b, b.r);
}

TEST(SpriteArtTest, UnknownNamesAreReported) {
    // The capture has to exist before the lookups so that it sees what they log.
    LogCapture log;
    EXPECT_TRUE(SpriteArt::Draw("spaceship", ColorTheme::Get(ThemeId::Present)).Empty());
    const SpriteAtlas atlas = SpriteArt::BuildAtlas(ColorTheme::Get(ThemeId::Present));
    EXPECT_EQ(atlas.Find("spaceship"), nullptr);
    EXPECT_TRUE(log.Contains("spaceship"));
}

TEST(SpriteAtlasTest, PackingRepeatsEdgesIntoTheGutter) {
    std::vector<SpriteImage> images;
    images.push_back({"red", Bitmap(8, 8, {1, 0, 0, 1})});
    images.push_back({"blue", Bitmap(16, 4, {0, 0, 1, 1})});
    const SpriteAtlas atlas = SpriteAtlas::Build(std::move(images), "test", 20);
    const SpritePtr red = atlas.Find("red");
    const SpritePtr blue = atlas.Find("blue");
    // Both pointers are dereferenced from here on, so a missing sprite has to stop the test.
    ASSERT_TRUE(red && blue);
    EXPECT_TRUE(Rect2D::Intersect(red->region, blue->region).Empty());
    const Bitmap& px = atlas.AtlasTexture()->Pixels();
    const int x = static_cast<int>(red->region.x);
    const int y = static_cast<int>(red->region.y);
    // The pixel just outside the region must carry the sprite's own edge colour. Linear filtering
    // at the border mixes in that neighbour, and a clear or foreign pixel there would show as a
    // fringe. It also means that a region cannot start at column or row 0.
    EXPECT_EQ(px.At(x - 1, y), glm::u8vec4(255, 0, 0, 255)) << "left gutter repeats the edge";
    EXPECT_EQ(px.At(x, y - 1), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace stuntway
