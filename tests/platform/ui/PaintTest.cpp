// What the canvases add to the 2D layer: order, tint, groups, fills, clips and text.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace stuntway::testing {
namespace {

// Paints canvases into a draw list and inspects the vertices and batches that come out, with no
// renderer involved until the last test. The helpers clear and repaint the list on each call, so a
// test builds its objects first, paints, then reads colours, bounds or clips. Plain panels yield
// one quad each, which lets a colour list stand for the drawing order. The last test builds its
// own engines, to check that the interface and the renderer find each other whichever is added
// first.
class Painting : public UiFixture {
protected:
    Painting() : canvas_(MakeCanvas()) {}

    // Returns the fixture's one list, so the next call overwrites what an earlier reference or its
    // vertices showed.
    const DrawList2D& Paint() {
        list_.Clear();
        Ui().Paint(list_);
        return list_;
    }
    // The colour of the first vertex of each quad, in drawing order.
    std::vector<glm::vec4> QuadColours() {
        std::vector<glm::vec4> colours;
        const auto& vertices = Paint().Vertices();
        // A quad is four vertices. Adding 3 on the left avoids the unsigned wrap that size - 3
        // would give on an empty list.
        for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) colours.push_back(vertices[i].color);
        return colours;
    }

    Canvas& canvas_;
    DrawList2D list_;
};

TEST_F(Painting, CanvasesPaintBySortOrderAndTreesParentsFirst) {
    // Made before the panels below but given a higher order, so its red must come last.
    Canvas& front = MakeCanvas("Front", 3);
    MakePanel("Top", front.Object(), {0, 0}, {10, 10}).color = {1, 0, 0, 1};
    Image& panel = MakePanel("Panel", canvas_.Object(), {0, 0}, {100, 100});
    panel.color = {0, 1, 0, 1};
    MakePanel("Child", panel.Object(), {0, 0}, {10, 10}).color = {0, 0, 1, 1};
    const auto colours = QuadColours();
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(colours[1], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(colours[2], glm::vec4(1, 0, 0, 1));
}

TEST_F(Painting, GroupsMultiplyAlphaAndHiddenThingsAddNothing) {
    // Nested groups multiply: 0.5 x 0.5 x the panel's own 0.8 = 0.2.
    auto& outer = canvas_.Object().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    Image& panel = MakePanel("Panel", canvas_.Object(), {0, 0}, {100, 100});
    panel.color = {1, 1, 1, 0.8f};
    panel.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
    // From here on, each object is invisible for a different reason: inactive object, disabled
    // component, zero alpha, empty rectangle, zero fill. Any that still painted would raise the
    // quad count above 1.
    MakePanel("Off", canvas_.Object(), {0, 0}, {10, 10}).Object().SetActive(false);
    MakePanel("Disabled", canvas_.Object(), {0, 0}, {10, 10}).SetEnabled(false);
    MakePanel("Clear", canvas_.Object(), {0, 0}, {10, 10}).color = {1, 1, 1, 0};
    MakePanel("Empty", canvas_.Object(), {0, 0}, {0, 0});
    Image& gauge = MakePanel("Gauge", canvas_.Object(), {0, 0}, {10, 10});
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.SetFillAmount(0.0f);
    const auto colours = QuadColours();
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_FLOAT_EQ(colours[0].a, 0.8f * 0.25f);
}

TEST_F(Painting, HorizontalFillCoversItsShareOfTheRectangle) {
    Image& gauge = MakePanel("Gauge", canvas_.Object(), {100, 100}, {200, 20});
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.SetFillAmount(0.25f);
    const auto& vertices = Paint().Vertices();
    ASSERT_FALSE(vertices.empty());
    float right = 0.0f;
    for (const auto& v : vertices) right = std::max(right, v.position.x);
    // A quarter of 200 is 50, counted from the left edge at 100.
    EXPECT_NEAR(right, 150.0f, 1e-3f);
}

TEST_F(Painting, PreservedAspectFitsTheSpriteInsideTheRectangle) {
    Image& icon = MakePanel("Icon", canvas_.Object(), {100, 100}, {200, 100});
    auto square = std::make_shared<Sprite>();
    // Only the region's proportions matter here. A square fits the height of 100, so it is 100
    // wide and centred, from 150 to 250.
    square->region = {0, 0, 64, 64};
    icon.sprite = square;
    icon.preserveAspect = true;
    // The bounds start inside out, so the first vertex sets both.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : Paint().Vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_EQ(lo, glm::vec2(150, 100));
    EXPECT_EQ(hi, glm::vec2(250, 200));
}

TEST_F(Painting, ClippedContentCarriesItsViewportClip) {
    RectTransform& viewport = MakeBox("Viewport", canvas_.Object(), {100, 100}, {300, 200});
    viewport.clipChildren = true;
    // At 500 wide it runs past the 300 of its viewport; the clip rectangle on the batch is what
    // limits it.
    MakePanel("Inside", viewport.Object(), {0, 0}, {500, 50});
    MakePanel("After", canvas_.Object(), {0, 0}, {10, 10});
    const auto& batches = Paint().Batches();
    // Two plain panels that differ in their clip cannot share a batch.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].clipped);
    EXPECT_EQ(batches[0].clip, (Rect2D{100, 100, 300, 200}));
    EXPECT_FALSE(batches[1].clipped) << "the clip ends with the viewport's subtree";
}

TEST_F(Painting, RawImageDrawsItsTextureRegion) {
    auto& picture = MakeBox("Promo", canvas_.Object(), {0, 0}, {100, 50}).Object().AddComponent<RawImage>();
    const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    picture.texture = Texture::FromPixels(2, 2, pixels);
    // The right half of the texture, so the smallest u drawn has to be 0.5 and not 0.
    picture.uvRect = {0.5f, 0.0f, 0.5f, 1.0f};
    const auto& list = Paint();
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, picture.texture);
    float minU = 1.0f;
    for (const auto& v : list.Vertices()) minU = std::min(minU, v.uv.x);
    EXPECT_NEAR(minU, 0.5f, 1e-6f);
}

TEST_F(Painting, TextScalesWithTheCanvas) {
    if (!Font::Regular()) GTEST_SKIP() << "no system font installed";
    auto& text = MakeBox("Wallet", canvas_.Object(), {0, 0}, {400, 100}).Object().AddComponent<Text>();
    text.text = "$ 500";
    text.SetFontSize(40);
    const std::size_t atReference = Paint().Vertices().size();
    // Without glyphs the height below would be a huge negative number and the comparison would
    // mean nothing.
    ASSERT_GT(atReference, 0u);
    // Repaints on each call, so it measures the text at the screen size of that moment.
    const auto glyphHeight = [&] {
        float top = 1e9f, bottom = -1e9f;
        for (const auto& v : Paint().Vertices()) {
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
        return bottom - top;
    };
    const float full = glyphHeight();
    engine().GetScreen().SetSize(960, 540);
    // Half the screen means half the scale; a pixel of slack is allowed in the glyph bounds.
    EXPECT_NEAR(glyphHeight(), full * 0.5f, 1.0f);
    EXPECT_GT(text.PreferredSize().x, 0.0f);
}

TEST(PaintingWithRenderer, TheInterfacePaintsIntoTheRenderers2DLayerInEitherOrderOfSystems) {
    // Each pass builds a new engine, so nothing registered in one order can help the other.
    for (const bool renderFirst : {true, false}) {
        Engine engine;
        RenderSystem* render = renderFirst ? &engine.AddSystem<RenderSystem>(nullptr) : nullptr;
        engine.AddSystem<UiSystem>();
        // Reached with a null pointer only when the interface went in first.
        if (!render) render = &engine.AddSystem<RenderSystem>(nullptr);
        SceneObject& root = SceneObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        SceneObject& panel = SceneObject::Create("Panel", &root);
        panel.AddComponent<RectTransform>().Stretch();
        panel.AddComponent<Image>();
        engine.RunFrames(1);
        // Exactly one: none would leave the layer empty, and two would paint the interface twice.
        EXPECT_EQ(render->Canvas().PainterCount(), 1u) << "render first: " << renderFirst;
        EXPECT_FALSE(render->Canvas().Paint().Empty()) << "render first: " << renderFirst;
    }
}

}  // namespace
}  // namespace stuntway::testing
