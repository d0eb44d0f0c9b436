// Scroll content: clamped anchored position, dragging, inertia, and presses on its buttons.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"

namespace stuntway::testing {
namespace {

// Puts a strip of content 2000 wide in a clipped viewport 600 wide that scrolls only sideways,
// then reads the content's position and the scroll's velocity. The content's x may run from 0 at
// its start to 600 - 2000 = -1400 at its end, and positions set directly and those reached by
// dragging or coasting are held to that range. Clamping and coasting happen as frames run, so a
// test runs at least one between a change and its check.
class Scrolling : public UiFixture {
protected:
    Scrolling() {
        Canvas& canvas = MakeCanvas();
        Image& view = MakePanel("Levels", canvas.Object(), {100, 100}, {600, 200});
        view.Object().GetComponent<RectTransform>()->clipChildren = true;
        scroll_ = &view.Object().AddComponent<ScrollRect>();
        scroll_->vertical = false;
        content_ = &MakeBox("Content", view.Object(), {0, 0}, {2000, 200});
        scroll_->content = Ref<RectTransform>(content_);
        RunFrames(1);
    }

    // Gives the press, each step and the release a frame of their own, steps + 2 in all, so the
    // scroll sees a steady speed. From x 600 to 300 in 3 steps the pointer goes to 500, 400 and
    // 300. With no steps it would lift at `to` without a move.
    void Drag(int id, glm::vec2 from, glm::vec2 to, int steps) {
        Down(id, from);
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            RunFrames(1);
        }
        Up(id, to);
        RunFrames(1);
    }

    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(Scrolling, AnchoredPositionIsClampedToTheContentBounds) {
    const struct {
        glm::vec2 set;
        glm::vec2 expected;
    } cases[] = {
        {{-700, 0}, {-700, 0}},
        {{-5000, 0}, {-1400, 0}},  // the content's end meets the viewport's end
        {{300, 0}, {0, 0}},        // the content's start meets the viewport's start
        {{-200, 45}, {-200, 45}},  // a disabled axis is left alone
    };
    for (const auto& c : cases) {
        // Both axes are set in each case, so nothing carries over from the one before.
        content_->anchoredPosition = c.set;
        RunFrames(1);
        EXPECT_FLOAT_EQ(content_->anchoredPosition.x, c.expected.x) << "set " << c.set.x;
        EXPECT_FLOAT_EQ(content_->anchoredPosition.y, c.expected.y) << "set " << c.set.x;
    }
}

TEST_F(Scrolling, ContentShorterThanTheViewportRestsAtItsStart) {
    // Now 600 - 400 = 200 is positive and the end bound lies past the start bound. The start must
    // win, taking 150 back to 0.
    content_->sizeDelta = {400, 200};
    content_->anchoredPosition = {150, 0};
    RunFrames(1);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.x, 0.0f);
}

TEST_F(Scrolling, UnclampedContentGoesWhereItIsPut) {
    scroll_->clamped = false;
    content_->anchoredPosition = {-5000, 0};
    RunFrames(1);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.x, -5000.0f);
}

TEST_F(Scrolling, DraggingMovesTheContentAndInertiaCoastsToAStop) {
    Drag(0, {600, 200}, {300, 200}, 3);
    const float released = content_->anchoredPosition.x;
    // The finger travels 300 to the left; the check leaves some slack and doesn't ask for an exact
    // match.
    EXPECT_LT(released, -250.0f);
    EXPECT_LT(scroll_->Velocity().x, 0.0f);

    float previous = released;
    float previousSpeed = std::abs(scroll_->Velocity().x);
    RunFrames(1);
    EXPECT_LT(content_->anchoredPosition.x, previous) << "the content keeps moving after release";
    EXPECT_LT(std::abs(scroll_->Velocity().x), previousSpeed) << "and slows down";
    previous = content_->anchoredPosition.x;
    RunFrames(600);
    // The speed must reach exactly 0, not just come close to it.
    EXPECT_EQ(scroll_->Velocity().x, 0.0f);
    EXPECT_LE(content_->anchoredPosition.x, previous);
    EXPECT_GE(content_->anchoredPosition.x, -1400.0f);
}

TEST_F(Scrolling, CoastingStopsAtTheBound) {
    content_->anchoredPosition = {-1300, 0};
    RunFrames(1);
    // The content starts 100 short of its end and the drag asks for 500, so it meets the bound and
    // the speed must be dropped there.
    Drag(0, {600, 200}, {100, 200}, 2);
    RunFrames(120);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.x, -1400.0f);
    EXPECT_EQ(scroll_->Velocity().x, 0.0f);
}

TEST_F(Scrolling, WithoutInertiaTheContentStopsAtRelease) {
    scroll_->inertia = false;
    Drag(0, {600, 200}, {300, 200}, 3);
    const float released = content_->anchoredPosition.x;
    RunFrames(10);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.x, released);
}

TEST_F(Scrolling, ButtonsInTheContentClickOnATapButNotOnADrag) {
    Button& level = MakeButton("Level3", content_->Object(), {400, 50}, {150, 100});
    int clicks = 0;
    level.onClick.AddListener([&] { ++clicks; });
    Tap({550, 200});
    EXPECT_EQ(clicks, 1);
    // The button starts at x 500 to 650 on screen and moves left with the content, so the finger
    // is still about over it when it lifts at 350. The drag itself must cancel the click, not a
    // release elsewhere.
    Drag(0, {550, 200}, {350, 200}, 4);
    EXPECT_EQ(clicks, 1) << "a drag that starts on a button scrolls instead of clicking";
    EXPECT_LT(content_->anchoredPosition.x, -150.0f);
}

}  // namespace
}  // namespace stuntway::testing
