// Canvas scaling to the screen, anchors and pivots, local scale, pass-through groups, clipping.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

namespace stuntway::testing {
namespace {

// Checks where rectangles land in screen pixels after a layout pass. Expected values are worked
// out by hand from anchors, pivots, offsets and scale, with y growing downwards, and compared to
// within a thousandth of a pixel. One parameterised test varies the screen against the 1920 x 1080
// reference. The others start at that size, where a unit is a pixel, and cover scaling, grouping,
// clipping and canvas order. A changed tree has to go through a layout pass, by a direct call or a
// frame, before its rectangles are read.
void ExpectRect(const Rect2D& actual, Rect2D expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScreenCase {
    int width;
    int height;
    // 0 follows the width, 1 the height, and values between blend the two ratios geometrically:
    // width ratio ^ (1 - match) x height ratio ^ match. A 1080 x 1080 screen at 0.5 gives
    // sqrt(0.5625 x 1) = 0.75.
    float match;
    // Expected pixels per canvas unit.
    float scale;
};

// The engine fixture is already a test class, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class CanvasScaling : public EngineFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, ScalesTheReferenceResolutionToTheScreen) {
    const ScreenCase c = GetParam();
    engine().GetScreen().SetSize(c.width, c.height);
    auto& ui = engine().AddSystem<UiSystem>();
    SceneObject& root = Make("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().matchWidthOrHeight = c.match;
    // A bottom-right corner button 200x100 units with a 20 unit margin.
    auto& corner = Make("Corner", &root).AddComponent<RectTransform>();
    // The same corner serves as anchor and pivot, so the negative offset is the margin.
    corner.PinTo({1.0f, 1.0f}, {200.0f, 100.0f}, {-20.0f, -20.0f});
    ui.UpdateLayout();

    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The root canvas fills the screen in pixels whatever its scale is.
    ExpectRect(root.GetComponent<RectTransform>()->ScreenRect(), {0, 0, w, h});
    EXPECT_NEAR(corner.ScreenScale().x, c.scale, 1e-4f);
    // Margin plus size is 220 across and 120 down. At 1280 x 720, scale 2/3, the button starts at
    // (1133.3, 640) and measures 133.3 x 66.7.
    ExpectRect(corner.ScreenRect(), {w - 220 * c.scale, h - 120 * c.scale, 200 * c.scale, 100 * c.scale});
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{1920, 1080, 0.5f, 1.0f},        // the reference
                                           ScreenCase{1280, 720, 0.5f, 2.0f / 3.0f},  // same aspect
                                           ScreenCase{3840, 2160, 0.0f, 2.0f},
                                           ScreenCase{2400, 1080, 0.0f, 1.25f},       // wide phone by width
                                           ScreenCase{2400, 1080, 1.0f, 1.0f},        // ... by height
                                           ScreenCase{1080, 1080, 0.5f, 0.75f},       // sqrt(0.5625 * 1)
                                           ScreenCase{1, 1, 1.0f, 1.0f / 1080.0f}));  // degenerate window

class Layout : public UiFixture {};

struct AnchorCase {
    // The anchors mark out a part of the parent, sizeDelta is added to the size of that part, and
    // position moves the pivot from its place there. For the right half, the part spans 300 to 500
    // across; the pivot on its right edge moves to 495, and a width of 200 puts the left edge at
    // 295.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect2D expected;
};

TEST_F(Layout, AnchorsAndPivotsPlaceTheRectangleInItsParent) {
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = MakeBox("Parent", canvas.Object(), {100, 100}, {400, 200});
    // The parent covers 100 to 500 across and 100 to 300 down, so its centre is (300, 200). In the
    // first row, half of 100 x 50 is taken off that, giving (250, 175). In the last, 400 - 1000
    // would be a width of -600; it becomes 0 and the rectangle stays at its pivot, x = 300.
    const AnchorCase cases[] = {
        // centred point anchor, centred pivot
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},
        // top-left pivot at the parent's centre, moved right and down
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {10, 20}, {100, 50}, {310, 220, 100, 50}},
        // full stretch with margins of 10 on every side
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 110, 380, 180}},
        // stretched horizontally, pinned to the bottom, 30 high
        {{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 30}, {100, 270, 400, 30}},
        // the right half, pivot on the right edge, pushed left by 5
        {{0.5f, 0}, {1, 1}, {1.0f, 0.5f}, {-5, 0}, {0, 0}, {295, 100, 200, 200}},
        // negative size collapses to nothing instead of turning inside out
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-1000, 0}, {300, 100, 0, 200}},
    };
    for (const AnchorCase& c : cases) {
        auto& child = Make("Child", &parent.Object()).AddComponent<RectTransform>();
        child.anchorMin = c.anchorMin;
        child.anchorMax = c.anchorMax;
        child.pivot = c.pivot;
        child.anchoredPosition = c.position;
        child.sizeDelta = c.sizeDelta;
        Ui().UpdateLayout();
        // Names the row in any failure, since all rows run through the same check.
        SCOPED_TRACE(::testing::Message() << "expected " << c.expected.x << "," << c.expected.y);
        ExpectRect(child.ScreenRect(), c.expected);
        child.Object().SetActive(false);
    }
}

TEST_F(Layout, RectanglesFollowTheWindowSizeEveryPass) {
    Canvas& canvas = MakeCanvas();
    RectTransform& bar = MakeBox("Bar", canvas.Object(), {0, 0}, {0, 80});
    // Anchored from the left edge to the right, a width of 0 means no difference from the parent,
    // so the bar is as wide as the screen.
    bar.anchorMax = {1.0f, 0.0f};
    Ui().UpdateLayout();
    ExpectRect(bar.ScreenRect(), {0, 0, 1920, 80});
    engine().GetScreen().SetSize(960, 540);
    // A frame does the layout by itself, without a direct call. At half the scale the bar's 80
    // units become 40 pixels.
    RunFrames(1);
    ExpectRect(bar.ScreenRect(), {0, 0, 960, 40});
}

TEST_F(Layout, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
    Canvas& canvas = MakeCanvas();
    RectTransform& button = MakeBox("Button", canvas.Object(), {100, 100}, {200, 100});
    button.pivot = {0.5f, 0.5f};
    // The offset places the pivot, so once the pivot moves to the middle the old (100, 100) would
    // shift the button. The middle is (100 + 200 / 2, 100 + 100 / 2).
    button.anchoredPosition = {200, 150};  // centre stays at (200, 150)
    RectTransform& label = MakeBox("Label", button.Object(), {0, 0}, {0, 0});
    label.Stretch();
    button.Object().SetLocalScale({0.5f, 0.5f, 1.0f});
    Ui().UpdateLayout();
    // Halving about (200, 150) leaves 50 pixels either side and 25 above and below.
    ExpectRect(button.ScreenRect(), {150, 125, 100, 50});
    ExpectRect(label.ScreenRect(), {150, 125, 100, 50});
    EXPECT_NEAR(label.ScreenScale().x, 0.5f, 1e-6f);
    // The two conversions must undo each other under a scale that is not 1.
    const glm::vec2 back = label.ScreenToLocal(label.LocalToScreen({3, 4}));
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, 4.0f, 1e-4f);
}

TEST_F(Layout, AnObjectWithoutARectangleGroupsItsChildrenInItsParent) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeBox("Panel", canvas.Object(), {100, 100}, {400, 400});
    // Has no RectTransform on purpose; the stretched child must fill the panel two levels up.
    SceneObject& group = Make("Group", &panel.Object());
    auto& inner = Make("Inner", &group).AddComponent<RectTransform>();
    inner.Stretch();
    Ui().UpdateLayout();
    ExpectRect(inner.ScreenRect(), {100, 100, 400, 400});
}

TEST_F(Layout, OnlyObjectsUnderAnActiveCanvasHaveARectangle) {
    Canvas& canvas = MakeCanvas();
    RectTransform& shown = MakeBox("Shown", canvas.Object(), {0, 0}, {10, 10});
    RectTransform& hidden = MakeBox("Hidden", canvas.Object(), {0, 0}, {10, 10});
    // Created without a parent, so it has no canvas above it.
    auto& loose = Make("Loose").AddComponent<RectTransform>();
    hidden.Object().SetActive(false);
    Ui().UpdateLayout();
    EXPECT_TRUE(shown.HasLayout());
    EXPECT_FALSE(hidden.HasLayout());
    EXPECT_FALSE(loose.HasLayout());

    // Switches off the canvas component alone; the objects beneath stay active.
    canvas.SetEnabled(false);
    Ui().UpdateLayout();
    EXPECT_FALSE(shown.HasLayout()) << "a rectangle laid out earlier must not keep reading as laid out";
}

TEST_F(Layout, ClippingParentsLimitTheirDescendants) {
    Canvas& canvas = MakeCanvas();
    RectTransform& viewport = MakeBox("Viewport", canvas.Object(), {100, 100}, {300, 200});
    viewport.clipChildren = true;
    RectTransform& inner = MakeBox("Inner", viewport.Object(), {50, 50}, {400, 400});
    inner.clipChildren = true;
    RectTransform& leaf = MakeBox("Leaf", inner.Object(), {0, 0}, {10, 10});
    Ui().UpdateLayout();
    // Clipping applies to what lies below a rectangle, not to the rectangle itself.
    EXPECT_FALSE(viewport.IsClipped());
    ASSERT_TRUE(leaf.IsClipped());
    // The viewport ends at (400, 300) and the inner box starts at (150, 150), so their common part
    // is 250 x 150. Nested clips intersect; the inner one does not replace the outer.
    ExpectRect(leaf.ClipRect(), {150, 150, 250, 150});
}

TEST_F(Layout, NestedCanvasIsAPlainRectangleAndRootsDrawBySortOrder) {
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", -1);
    Canvas& middle = MakeCanvas("Middle", 5);  // ties keep creation order
    SceneObject& nestedObject = Make("Nested", &bottom.Object());
    nestedObject.AddComponent<RectTransform>().PinTo({0, 0}, {10, 10}, {30, 40});
    // The highest order of all, yet it has no effect: a canvas inside another is not a root and is
    // missing from the list below.
    nestedObject.AddComponent<Canvas>().sortOrder = 100;

    const auto roots = UiLayout::RootCanvases();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0], &bottom);
    EXPECT_EQ(roots[1], &top);
    EXPECT_EQ(roots[2], &middle);
    Ui().UpdateLayout();
    // Keeps its own 10 x 10 at the given offset, where a root canvas would fill the screen.
    ExpectRect(nestedObject.GetComponent<RectTransform>()->ScreenRect(), {30, 40, 10, 10});
}

TEST_F(Layout, BadReferenceResolutionFallsBackWithOneWarning) {
    LogCapture capture;
    Canvas& canvas = MakeCanvas();
    // A zero width would otherwise become the divisor of the width ratio.
    canvas.referenceResolution = {0, 1080};
    // Both answers match a reference of 1920 x 1080.
    EXPECT_FLOAT_EQ(canvas.ScaleFor({1920, 1080}), 1.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFor({960, 540}), 0.5f);
    // Each comparison adds 0 or 1. The scale is asked for twice, so a warning on each call would
    // give 2.
    int warnings = 0;
    for (const auto& line : capture.Lines())
        warnings += line.text.find("reference resolution") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace stuntway::testing
