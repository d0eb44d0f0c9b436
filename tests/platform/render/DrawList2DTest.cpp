// The 2D draw list: what quads, batches and clips the UI's drawing turns into.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace stuntway {
namespace {

// Issues drawing calls to a DrawList2D and checks the vertices, indices and batches that come out,
// with no GL context needed. Most geometry tests pair BoundsOf, which shows where the drawing
// lies, with TriangleArea, which shows gaps and overlaps that the bounds alone would hide. The
// text tests skip when their font is not installed. The Canvas2D tests at the end cover the layer
// above: painters registered with a sort order fill one shared list on each Paint().
std::shared_ptr<Sprite> SlicedSprite() {
    auto texture = std::make_shared<Texture>(Bitmap(64, 32, glm::vec4(1.0f)));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->region = {0, 0, 32, 32};
    sprite->border = {8, 8, 8, 8};
    return sprite;
}

// Takes in every vertex, whether or not an index uses it. The list must not be empty: with no
// vertices the inverted start values remain and the size comes out negative.
Rect2D BoundsOf(const DrawList2D& list) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : list.Vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Sums half the absolute cross product of each triangle's edges, so winding does not matter and
// overlapping triangles count twice. An area equal to the rect's, together with matching bounds,
// therefore means the rect is covered exactly once.
float TriangleArea(const DrawList2D& list) {
    float area = 0.0f;
    const auto& v = list.Vertices();
    const auto& i = list.Indices();
    // Written as t + 2 < size because size() - 2 would wrap around on an empty list.
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const glm::vec2 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(DrawList2DTest, ASolidRectIsOneWhiteTexturedQuad) {
    DrawList2D list;
    list.AddRect({10, 20, 30, 40}, {1, 0, 0, 1});
    ASSERT_EQ(list.Batches().size(), 1u);
    // A colour without an image still samples a texture, the shared white one, which lets plain
    // rects share a batch with each other.
    EXPECT_EQ(list.Batches()[0].texture, Texture::White());
    EXPECT_EQ(list.Indices().size(), 6u);
    EXPECT_EQ(BoundsOf(list), (Rect2D{10, 20, 30, 40}));
    EXPECT_EQ(list.Vertices()[0].color, glm::vec4(1, 0, 0, 1));
}

TEST(DrawList2DTest, NineSliceKeepsBorderPixelsAtAnySize) {
    DrawList2D list;
    list.AddImage({.sprite = SlicedSprite(), .rect = {0, 0, 200, 100}});
    EXPECT_EQ(list.Indices().size(), 9u * 6u);
    // The top-left corner piece is 8x8 pixels and shows the sprite's 8x8 corner.
    const Vertex2D& first = list.Vertices()[0];
    const Vertex2D& opposite = list.Vertices()[2];
    EXPECT_EQ(first.position, glm::vec2(0, 0));
    EXPECT_EQ(opposite.position, glm::vec2(8, 8));
    // The divisor is the texture's size, not the 32x32 region's: u is 8 / 64 = 0.125 while v is 8
    // / 32 = 0.25. The texture is twice as wide as the region so that mixing the two up would
    // show.
    EXPECT_FLOAT_EQ(opposite.uv.x, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(opposite.uv.y, 8.0f / 32.0f);
    EXPECT_FLOAT_EQ(TriangleArea(list), 200.0f * 100.0f);
}

TEST(DrawList2DTest, NineSliceShrinksTheBorderWhenTheRectIsTooSmall) {
    DrawList2D list;
    list.AddImage({.sprite = SlicedSprite(), .rect = {0, 0, 10, 10}});
    EXPECT_EQ(BoundsOf(list), (Rect2D{0, 0, 10, 10}));
    // Borders of 8 + 8 = 16 do not fit in 10. Left unshrunk, the columns would run 0 to 8, back to
    // 2 and on to 10, which is 8 + 6 + 8 = 22 wide. The bounds would still be 10x10, but the
    // summed area would be 22 * 22 = 484 instead of 100.
    EXPECT_FLOAT_EQ(TriangleArea(list), 100.0f);
}

// The last value in ImageFill reverses the fill: false starts at the left, the bottom or clockwise
// from the top; true starts at the right, the top or counter-clockwise.
struct FillCase {
    const char* what;
    ImageFill fill;
    Rect2D expectedBounds;
    float expectedArea;
};

TEST(DrawList2DTest, FillAmountsCutTheImage) {
    const Rect2D rect{0, 0, 100, 50};
    // Radial fills sweep about the rect's centre, here (50, 25), so a quarter is the 50x25 upper
    // right part with area 1250. Three quarters already has the bounds of the full rect, and only
    // its area of 3750 tells them apart.
    const FillCase cases[] = {
        {"horizontal 40%", {FillMethod::Horizontal, 0.4f, false}, {0, 0, 40, 50}, 2000.0f},
        {"horizontal from the right", {FillMethod::Horizontal, 0.25f, true}, {75, 0, 25, 50}, 1250.0f},
        {"vertical fills from the bottom", {FillMethod::Vertical, 0.5f, false}, {0, 25, 100, 25}, 2500.0f},
        {"vertical from the top", {FillMethod::Vertical, 0.2f, true}, {0, 0, 100, 10}, 1000.0f},
        {"radial quarter, clockwise from the top", {FillMethod::Radial, 0.25f, false}, {50, 0, 50, 25}, 1250.0f},
        {"radial half", {FillMethod::Radial, 0.5f, false}, {50, 0, 50, 50}, 2500.0f},
        {"radial three quarters", {FillMethod::Radial, 0.75f, false}, {0, 0, 100, 50}, 3750.0f},
        {"radial quarter counter-clockwise", {FillMethod::Radial, 0.25f, true}, {0, 0, 50, 25}, 1250.0f},
        {"full", {FillMethod::Radial, 1.0f, false}, rect, 5000.0f},
    };
    for (const FillCase& c : cases) {
        DrawList2D list;
        list.AddImage({.rect = rect, .fill = c.fill});
        const Rect2D b = BoundsOf(list);
        EXPECT_NEAR(b.x, c.expectedBounds.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.y, c.expectedBounds.y, 1e-3f) << c.what;
        EXPECT_NEAR(b.width, c.expectedBounds.width, 1e-3f) << c.what;
        EXPECT_NEAR(b.height, c.expectedBounds.height, 1e-3f) << c.what;
        EXPECT_NEAR(TriangleArea(list), c.expectedArea, 0.5f) << c.what;
    }
    DrawList2D empty;
    empty.AddImage({.rect = rect, .fill = {FillMethod::Horizontal, 0.0f, false}});
    // A fill of zero must add nothing at all, not a quad of zero width.
    EXPECT_TRUE(empty.Empty());
}

TEST(DrawList2DTest, HorizontalFillCutsTheTextureCoordinatesToo) {
    DrawList2D list;
    auto sprite = std::make_shared<Sprite>(Sprite{.texture = std::make_shared<Texture>(Bitmap(10, 10)), .region = {0, 0, 10, 10}});
    list.AddImage({.sprite = sprite, .rect = {0, 0, 100, 10}, .fill = {FillMethod::Horizontal, 0.3f, false}});
    // The region spans the whole texture, so u would run to 1 if the image were squeezed into the
    // 30 pixels left.
    float maxU = 0.0f;
    for (const Vertex2D& v : list.Vertices()) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.3f, 1e-5f) << "the image is revealed, not squeezed";
}

TEST(DrawList2DTest, RotationTurnsClockwiseAboutTheCentre) {
    DrawList2D list;
    list.AddImage({.rect = {0, 0, 20, 10}, .rotationDegrees = 90.0f});
    const Rect2D b = BoundsOf(list);
    EXPECT_NEAR(b.width, 10.0f, 1e-4f);
    EXPECT_NEAR(b.height, 20.0f, 1e-4f);
    EXPECT_NEAR(b.Center().x, 10.0f, 1e-4f);
    // The top-left corner goes to the top-right on screen.
    EXPECT_NEAR(list.Vertices()[0].position.x, 15.0f, 1e-4f);
    EXPECT_NEAR(list.Vertices()[0].position.y, -5.0f, 1e-4f);
}

TEST(DrawList2DTest, BatchesSplitOnTextureAndClipAndMergeOtherwise) {
    auto other = std::make_shared<Texture>(Bitmap(2, 2));
    DrawList2D list;
    list.AddRect({0, 0, 1, 1}, glm::vec4(1));
    list.AddRect({2, 0, 1, 1}, glm::vec4(1));
    list.AddTexture(other, {4, 0, 1, 1});
    list.PushClip({0, 0, 50, 50});
    list.PushClip({25, 25, 100, 100});
    list.AddRect({30, 30, 5, 5}, glm::vec4(1));
    list.PopClip();
    list.PopClip();
    // Same texture and no clip, like the first batch, yet it needs a batch of its own: joining the
    // first would draw it before what was added in between.
    list.AddRect({0, 0, 1, 1}, glm::vec4(1));
    ASSERT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[0].indexCount, 12u);
    EXPECT_EQ(list.Batches()[1].texture, other);
    EXPECT_TRUE(list.Batches()[2].clipped);
    // The inner clip spans 25 to 125 and the outer one ends at 50, which leaves 25 to 50 on both
    // axes.
    EXPECT_EQ(list.Batches()[2].clip, (Rect2D{25, 25, 25, 25})) << "nested clips intersect";
    EXPECT_FALSE(list.Batches()[3].clipped);
}

TEST(DrawList2DTest, AnUnmatchedPopIsLoggedAndIgnored) {
    LogCapture log;
    DrawList2D list;
    list.PopClip();
    list.AddRect({0, 0, 1, 1}, glm::vec4(1));
    EXPECT_FALSE(list.Batches()[0].clipped);
    EXPECT_TRUE(log.Contains("PopClip"));
}

TEST(DrawList2DTest, TextIsAlignedInItsRectInADistanceFieldBatch) {
    auto font = Font::Regular();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    const Rect2D rect{100, 100, 400, 80};
    const float width = font->MeasureWidth("Go!", 40.0f);
    struct Case {
        TextAlign align;
        float expectedCenterX;
    };
    for (const Case& c : {Case{TextAlign::Left, rect.x + width * 0.5f}, Case{TextAlign::Center, rect.Center().x},
                          Case{TextAlign::Right, rect.Right() - width * 0.5f}}) {
        DrawList2D list;
        list.AddText({.text = "Go!", .font = font, .size = 40.0f, .align = c.align,
                      .verticalAlign = TextVerticalAlign::Middle, .rect = rect});
        ASSERT_EQ(list.Batches().size(), 1u);
        EXPECT_TRUE(list.Batches()[0].distanceField);
        EXPECT_EQ(list.Indices().size(), 3u * 6u);
        // Glyph quads carry distance-field padding, so compare centres, not edges.
        EXPECT_NEAR(BoundsOf(list).Center().x, c.expectedCenterX, 6.0f);
        EXPECT_NEAR(BoundsOf(list).Center().y, rect.Center().y, 10.0f);
    }
}

TEST(DrawList2DTest, WrappedTextStacksLinesDownwards) {
    auto font = Font::Regular();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    DrawList2D one, wrapped;
    one.AddText({.text = "one two three four", .font = font, .size = 20.0f, .rect = {0, 0, 1000, 100}});
    wrapped.AddText({.text = "one two three four", .font = font, .size = 20.0f, .rect = {0, 0, 60, 100}, .wrap = true});
    // Equal counts show that wrapping neither loses nor repeats a glyph.
    EXPECT_EQ(one.Indices().size(), wrapped.Indices().size());
    // One word on each line makes four lines, three line heights more than one; asking for 2.5
    // leaves room for glyphs of different heights.
    EXPECT_GT(BoundsOf(wrapped).height, BoundsOf(one).height + 2.5f * font->LineHeight(20.0f));
}

TEST(DrawList2DTest, AnOutlinedTextDrawsItsShadowAndRimFirstAsFatterGlyphs) {
    auto font = Font::Bold();
    if (!font) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const glm::vec4 ink(1.0f, 0.9f, 0.2f, 1.0f);
    const glm::vec4 rim(0.1f, 0.0f, 0.2f, 1.0f);
    DrawList2D list;
    list.AddText({.text = "GO",
                  .font = font,
                  .size = 100.0f,
                  .color = ink,
                  .rect = {0, 0, 400, 120},
                  .outline = 4.0f,
                  .outlineColor = rim,
                  .shadowOffset = {0.0f, 6.0f}});
    ASSERT_EQ(list.Batches().size(), 2u) << "shadow and rim share one batch, the letters another";
    const Batch2D& under = list.Batches()[0];
    const Batch2D& letters = list.Batches()[1];
    EXPECT_FLOAT_EQ(letters.edge, 0.5f);
    // 4 px at size 100 is 4 * bake size / 100 atlas pixels, of the field's spread on each side of 0.5.
    EXPECT_NEAR(under.edge, 0.5f - 0.5f * (4.0f * font->BakeSize() / 100.0f) / font->Spread(), 1e-4f);
    // Two passes, shadow and rim, of two glyphs with six indices each.
    EXPECT_EQ(under.indexCount, 2u * 2u * 6u);
    EXPECT_EQ(letters.indexCount, 2u * 6u);
    EXPECT_EQ(list.Vertices().front().color, rim);
    EXPECT_EQ(list.Vertices().back().color, ink);
    // The shadow's first glyph sits 6 px below the rim's.
    EXPECT_FLOAT_EQ(list.Vertices()[8].position.y - list.Vertices()[0].position.y, -6.0f);

    DrawList2D wide;
    wide.AddText({.text = "GO", .font = font, .size = 10.0f, .rect = {0, 0, 400, 120}, .outline = 40.0f});
    EXPECT_GT(wide.Batches()[0].edge, 0.0f) << "a rim wider than the field reaches is capped";
}

class Canvas2DTest : public testing::EngineFixture {};

TEST_F(Canvas2DTest, PaintersRunInSortOrderUntilReleased) {
    // The canvas and the order vector are declared before the subscriptions, so they are destroyed
    // after them and the painters' captured references stay valid.
    Canvas2D canvas;
    std::vector<int> order;
    Subscription late = canvas.AddPainter(10, [&](DrawList2D&) { order.push_back(10); });
    Subscription early = canvas.AddPainter(-5, [&](DrawList2D& list) {
        order.push_back(-5);
        list.AddRect({0, 0, 1, 1}, glm::vec4(1));
    });
    Subscription tie = canvas.AddPainter(10, [&](DrawList2D&) { order.push_back(11); });
    canvas.Paint();
    // Painters with equal sort order run in the order they were added: 10 before 11.
    EXPECT_EQ(order, (std::vector<int>{-5, 10, 11}));
    EXPECT_FALSE(canvas.List().Empty());
    // This was the only painter that draws, so anything in the list after the next paint would be
    // left over from the last one.
    early.Release();
    order.clear();
    canvas.Paint();
    EXPECT_EQ(order, (std::vector<int>{10, 11}));
    EXPECT_TRUE(canvas.List().Empty()) << "each paint starts from a clear list";
}

TEST_F(Canvas2DTest, CurrentIsTheRenderSystemsCanvas) {
    EXPECT_EQ(Canvas2D::Current(), nullptr);
    // A null window gives a render system that has a canvas but does not draw.
    auto& render = engine().AddSystem<RenderSystem>(nullptr);
    EXPECT_EQ(Canvas2D::Current(), &render.Canvas());
}

TEST_F(Canvas2DTest, TheNullRendererNeverCallsPainters) {
    auto& render = engine().AddSystem<RenderSystem>(nullptr);
    int calls = 0;
    Subscription painter = render.Canvas().AddPainter(0, [&](DrawList2D&) { ++calls; });
    RunFrames(3);
    EXPECT_FALSE(render.Drawing());
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace stuntway
