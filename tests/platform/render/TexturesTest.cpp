// Textures and pictures on the CPU: procedural art that tiles and repeats, pixel uploads that
// check their sizes, and PNG writing that fails safely.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ProceduralTextures.h"
#include "support/TempDir.h"

namespace stuntway {
namespace {

// Compares the left and right columns, so it judges the horizontal wrap and not the vertical one.
// The sums run over the same rows, so their ratio equals the ratio of the means: a seam sum of 6
// against an inner sum of 3 gives 2. The inner step is taken at the two middle columns alone, so
// the bitmap needs a width of at least 2.
float EdgeMismatch(const Bitmap& b) {
    // Mean colour step across the wrap seam against the mean step between inner neighbours.
    float seam = 0.0f, inner = 0.0f;
    for (int y = 0; y < b.Height(); ++y) {
        seam += glm::length(b.ColorAt(0, y) - b.ColorAt(b.Width() - 1, y));
        inner += glm::length(b.ColorAt(b.Width() / 2, y) - b.ColorAt(b.Width() / 2 - 1, y));
    }
    // A texture that is flat across its middle gives an inner sum of 0, and the lower limit keeps
    // the division finite.
    return seam / std::max(inner, 1e-3f);
}

struct TextureCase {
    // A factory instead of a finished texture, so that the test can build the same case twice and
    // compare the results.
    const char* name;
    std::function<std::shared_ptr<Texture>()> make;
};

TEST(ProceduralTexturesTest, TiledTexturesRepeatWithoutASeamAndAreDeterministic) {
    const TextureCase cases[] = {
        {"rust", [] { return ProceduralTextures::Rust(); }},
        {"concrete", [] { return ProceduralTextures::Concrete(); }},
        {"metal", [] { return ProceduralTextures::MetalPanels(); }},
        {"neon grid", [] { return ProceduralTextures::NeonGrid(); }},
        {"facade", [] { return ProceduralTextures::Facade({0.8f, 0.7f, 0.6f}, {0.2f, 0.3f, 0.5f}); }},
    };
    for (const TextureCase& c : cases) {
        const auto a = c.make();
        const auto b = c.make();
        // The two builds are compared byte by byte, so any state carried over from the first call
        // to the second would fail here.
        EXPECT_EQ(a->Pixels().Bytes(), b->Pixels().Bytes()) << c.name;
        EXPECT_EQ(a->Settings().wrap, TextureWrap::Repeat) << c.name;
        EXPECT_LT(EdgeMismatch(a->Pixels()), 4.0f) << c.name << " shows a seam where it repeats";
    }
}

TEST(ProceduralTexturesTest, AsphaltHasLightLinesOnDarkGround) {
    const auto asphalt = ProceduralTextures::Asphalt(2);
    const Bitmap& px = asphalt->Pixels();
    const int w = px.Width();
    // A quarter of the way across lies between the edge line and the centre line. For a width of
    // 256 the columns read are 64 for the ground, 10 for the edge line and 128 for the centre
    // line.
    const float ground = px.ColorAt(w / 4, 10).r;
    EXPECT_LT(ground, 0.35f);
    EXPECT_GT(px.ColorAt(static_cast<int>(0.04f * w), 10).r, 0.7f) << "edge line";
    // The centre line is dashed: lit at the start of the tile, dark further along.
    EXPECT_GT(px.ColorAt(w / 2, 10).r, 0.7f);
    EXPECT_LT(px.ColorAt(w / 2, static_cast<int>(0.4f * px.Height())).r, 0.35f);
}

TEST(ProceduralTexturesTest, StarsAreSparse) {
    const auto stars = ProceduralTextures::Stars(0.01f, 3, 64);
    const Bitmap& px = stars->Pixels();
    int lit = 0;
    for (int y = 0; y < px.Height(); ++y) {
        for (int x = 0; x < px.Width(); ++x) lit += px.At(x, y).r > 100 ? 1 : 0;
    }
    // The bounds catch both an empty sky and a crowded one. The upper bound is a fortieth of the
    // pixels: a 64 by 64 picture gives 4096 / 40 = 102, so at most 101 may be lit.
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, px.Width() * px.Height() / 40);
}

TEST(TextureTest, PixelsOfTheWrongSizeGiveAVisibleStandIn) {
    LogCapture log;
    // Four by four pixels with four bytes each need 64 bytes, so 10 cannot fill the picture. The
    // result is a single magenta pixel instead of a null pointer, and the log line carries the
    // texture's name.
    const std::vector<std::uint8_t> bytes(10, 255);
    const auto texture = Texture::FromPixels(4, 4, bytes, {}, "broken");
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Pixels().At(0, 0), glm::u8vec4(255, 0, 255, 255));
    EXPECT_TRUE(log.Contains("broken"));
    const std::vector<std::uint8_t> good(16 * 4, 7);
    EXPECT_EQ(Texture::FromPixels(4, 4, good)->Pixels().At(3, 3), glm::u8vec4(7, 7, 7, 7));
}

TEST(TextureTest, ChangesBumpTheVersionAndIdsAreUnique) {
    auto a = std::make_shared<Texture>(Bitmap(2, 2));
    auto b = std::make_shared<Texture>(Bitmap(2, 2));
    EXPECT_NE(a->Id(), b->Id());
    const auto v = a->Version();
    a->SetPixels(Bitmap(4, 4));
    a->SetSettings({.filter = TextureFilter::Nearest});
    // Each setter adds exactly one, so replacing the pixels and then the settings moves the
    // version by two.
    EXPECT_EQ(a->Version(), v + 2);
    EXPECT_EQ(a->Width(), 4);
}

TEST(PngWriterTest, UnwritablePlacesFailWithATaggedLineAndLeaveNothing) {
    LogCapture log;
    testing::TempDir dir;
    const Bitmap picture(8, 8, {1, 0, 0, 1});
    // Folders cannot be created under /proc, even by root, so this path fails whatever rights the
    // test runs with. The log is checked before the next write, so the tagged line must come from
    // this failure.
    EXPECT_FALSE(PngWriter::Write(picture, "/proc/stuntway/shot.png"));
    EXPECT_TRUE(log.Contains("[screenshot]"));
    // The folder is writable here, so it is the empty bitmap itself that is refused.
    EXPECT_FALSE(PngWriter::Write(Bitmap(), dir.path() / "empty.png"));
    // The test does not create the folder "a" first; the writer has to make the missing parent.
    ASSERT_TRUE(PngWriter::Write(picture, dir.path() / "a" / "b.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "a" / "b.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a" / "b.png.part")) << "the temporary is renamed away";
}

}  // namespace
}  // namespace stuntway
