// Hit-testing and the order and targets of pointer events, one pointer and several.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace stuntway::testing {
namespace {

using ::testing::ElementsAre;

// Lays out probes that append the events they get to one shared log, feeds pointers in by frame,
// and compares the log with the exact order expected. Fed input turns into events when a frame
// runs, so a script runs a frame after its last feed before the log is read. The log gathers over
// a whole test and is cleared before a second script. The tests with real buttons read their held
// and shown state instead.
class PointerEvents : public UiFixture {
protected:
    PointerEvents() : canvas_(MakeCanvas()) {}

    // The probe logs under the panel's name, and the image beside it is what pointers hit. The
    // probe is a drag handler either way: with `drags` false its threshold is 1e9, so no movement
    // here turns into a drag.
    PointerProbe& Probe(std::string name, glm::vec2 topLeft, glm::vec2 size, bool drags = false) {
        Image& image = MakePanel(std::move(name), canvas_.Object(), topLeft, size);
        return image.Object().AddComponent<PointerProbe>(log_, drags);
    }

    Canvas& canvas_;
};

TEST_F(PointerEvents, ATapEntersPressesReleasesClicksAndLeaves) {
    Probe("A", {100, 100}, {200, 100});
    Tap({150, 150});
    // Down and up were fed in the same frame, yet both must arrive, in order, with the exit last.
    EXPECT_THAT(log_, ElementsAre("A:enter", "A:down", "A:up", "A:click", "A:exit"));
}

TEST_F(PointerEvents, HeldPointerSlidingOffAndBackClicksOnlyWhereItWentDown) {
    Probe("A", {100, 100}, {200, 100});
    Probe("B", {400, 100}, {200, 100});
    // A spans x 100 to 300 and B 400 to 600, so 150 is on A, 450 on B and the slide crosses a gap.
    Down(1, {150, 150});
    RunFrames(1);
    MoveTo(1, {450, 150});
    RunFrames(1);
    Up(1, {450, 150});
    RunFrames(1);
    // Hover moves to B while the press stays with A, which is why A:up falls between B's enter and
    // exit.
    EXPECT_THAT(log_, ElementsAre("A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"))
        << "up goes to the pressed object; no click anywhere";

    log_.clear();
    Down(1, {150, 150});
    RunFrames(1);
    MoveTo(1, {450, 150});
    RunFrames(1);
    // The move back and the release share a frame, so hover must catch up first: B:exit and
    // A:enter come before A:up.
    MoveTo(1, {160, 150});
    Up(1, {160, 150});
    RunFrames(1);
    EXPECT_THAT(log_, ElementsAre("A:enter", "A:down", "A:exit", "B:enter", "B:exit", "A:enter", "A:up",
                                  "A:click", "A:exit"));
}

TEST_F(PointerEvents, TopmostTargetWins) {
    Probe("Under", {100, 100}, {300, 300});
    Probe("Over", {200, 200}, {300, 300});  // a later sibling draws on top
    // (250, 250) lies in both squares, 100 to 400 and 200 to 500. Under is a sibling, not a
    // parent, so it doesn't even get an enter.
    Tap({250, 250});
    EXPECT_THAT(log_, ElementsAre("Over:enter", "Over:down", "Over:up", "Over:click", "Over:exit"));

    // A canvas with a higher sort order lies over everything of a lower one, whatever the
    // order of creation.
    log_.clear();
    Canvas& front = MakeCanvas("Front", 1);
    MakePanel("Cover", front.Object(), {0, 0}, {260, 260}).Object().AddComponent<PointerProbe>(log_);
    canvas_.sortOrder = 0;
    Tap({250, 250});
    EXPECT_THAT(log_, ElementsAre("Cover:enter", "Cover:down", "Cover:up", "Cover:click", "Cover:exit"));
}

TEST_F(PointerEvents, InactiveDisabledAndNonRaycastVisualsAreIgnored) {
    Probe("Under", {0, 0}, {500, 500});
    PointerProbe& inactive = Probe("Inactive", {0, 0}, {500, 500});
    PointerProbe& disabled = Probe("Disabled", {0, 0}, {500, 500});
    PointerProbe& ghost = Probe("Ghost", {0, 0}, {500, 500});
    PointerProbe& seeThrough = Probe("SeeThrough", {0, 0}, {500, 500});
    inactive.Object().SetActive(false);
    // Only the image is switched off. The probe beside it stays enabled, so its silence shows that
    // the hit-test passed over the visual.
    disabled.Object().GetComponent<Image>()->SetEnabled(false);
    ghost.Object().GetComponent<Image>()->raycastTarget = false;
    seeThrough.Object().AddComponent<CanvasGroup>().blocksRaycasts = false;
    // A label over everything catches nothing unless asked to.
    MakeBox("Label", canvas_.Object(), {0, 0}, {500, 500}).Object().AddComponent<Text>().text = "Play";

    Tap({100, 100});
    EXPECT_THAT(log_, ElementsAre("Under:enter", "Under:down", "Under:up", "Under:click", "Under:exit"));
    EXPECT_EQ(Ui().HitTest({100, 100})->Name(), "Under");
    // The boxes end at 500, so nothing is hit and the result is null; callers must check before
    // using it.
    EXPECT_EQ(Ui().HitTest({600, 600}), nullptr);
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandlerAndEnterReachesEveryHandlerAbove) {
    PointerProbe& panel = Probe("Panel", {0, 0}, {800, 800});
    // A box without an image catches nothing itself. The icon, from (110, 110) to (160, 160) on
    // the canvas, takes the hit at (120, 120) and passes it up.
    RectTransform& button = MakeBox("Button", panel.Object(), {100, 100}, {200, 100});
    button.Object().AddComponent<PointerProbe>(log_);
    MakePanel("Icon", button.Object(), {10, 10}, {50, 50});  // a visual without handlers
    Tap({120, 120});
    // Down, up and click stop at Button, the first handler above the icon. Enter and exit go on to
    // Panel, inner object first.
    EXPECT_THAT(log_, ElementsAre("Button:enter", "Panel:enter", "Button:down", "Button:up", "Button:click",
                                  "Button:exit", "Panel:exit"));
}

TEST_F(PointerEvents, PointsOutsideAClippingViewportMissItsContent) {
    RectTransform& viewport = MakeBox("Viewport", canvas_.Object(), {0, 0}, {200, 200});
    viewport.clipChildren = true;
    MakePanel("Far", viewport.Object(), {300, 0}, {100, 100}).Object().AddComponent<PointerProbe>(log_);
    // The point is inside Far, which spans x 300 to 400, but past the viewport's edge at 200. Only
    // the clipping keeps the log empty.
    Tap({350, 50});
    EXPECT_TRUE(log_.empty());
}

TEST_F(PointerEvents, TwoFingersHoldTwoButtonsAtOnce) {
    Button& gas = MakeButton("Gas", canvas_.Object(), {1600, 800});
    Button& steer = MakeButton("Steer", canvas_.Object(), {100, 800});
    // The id is what ties later moves and lifts to this press. The two ids leave a gap and don't
    // start at 0.
    Down(7, {1650, 850});
    RunFrames(1);
    Down(9, {150, 850});
    RunFrames(1);
    EXPECT_TRUE(gas.IsHeld());
    EXPECT_TRUE(steer.IsHeld());
    EXPECT_EQ(gas.State(), PressState::Pressed);

    Up(9, {150, 850});
    RunFrames(1);
    EXPECT_TRUE(gas.IsHeld()) << "lifting one finger must not release the other's button";
    EXPECT_FALSE(steer.IsHeld());
    // Nothing is fed for pointer 7 in these frames; a hold must last without fresh input.
    RunFrames(3);
    EXPECT_TRUE(gas.IsHeld());

    // The gas finger slides off: still held (up comes to it later) but no longer shown pressed.
    MoveTo(7, {1000, 500});
    RunFrames(1);
    EXPECT_TRUE(gas.IsHeld());
    // Held follows the press and the shown state follows the hover too, so the two part here.
    // Which other state is shown is left open.
    EXPECT_NE(gas.State(), PressState::Pressed);
    Up(7, {1000, 500});
    RunFrames(1);
    EXPECT_FALSE(gas.IsHeld());
}

TEST_F(PointerEvents, TwoFingersOnOneButtonReleaseItOnlyWhenBothLift) {
    Button& pedal = MakeButton("Pedal", canvas_.Object(), {100, 100});
    Down(1, {150, 150});
    Down(2, {160, 150});
    RunFrames(1);
    // One pointer is still down, so a single pressed flag cleared by the first up would fail here.
    Up(1, {150, 150});
    RunFrames(1);
    EXPECT_TRUE(pedal.IsHeld());
    Up(2, {160, 150});
    RunFrames(1);
    EXPECT_FALSE(pedal.IsHeld());
}

TEST_F(PointerEvents, DeactivatingAHeldButtonForgetsItsPointers) {
    Button& button = MakeButton("Button", canvas_.Object(), {100, 100});
    Down(1, {150, 150});
    RunFrames(1);
    button.Object().SetActive(false);
    // No frame has run since the deactivation, so the button must drop its pointers at once.
    EXPECT_FALSE(button.IsHeld());
    Up(1, {150, 150});
    // The button is active again before the frame that handles the up, and the old press must not
    // come back with it.
    button.Object().SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(button.IsHeld());
}

TEST_F(PointerEvents, ADragPastTheThresholdCancelsTheClick) {
    Probe("List", {0, 0}, {800, 800}, /*drags=*/true);
    Down(0, {100, 100});
    RunFrames(1);
    MoveTo(0, {105, 100});  // within the threshold: still a tap
    RunFrames(1);
    MoveTo(0, {140, 100});
    RunFrames(1);
    MoveTo(0, {180, 100});
    Up(0, {180, 100});
    RunFrames(1);
    // The move to 105 logs nothing. The one to 140 gives both begin-drag and the first drag, and
    // the one to 180 is delivered before the up of the same frame. The up still comes, then
    // end-drag, but no click.
    EXPECT_THAT(log_, ElementsAre("List:enter", "List:down", "List:begin-drag", "List:drag", "List:drag",
                                  "List:up", "List:end-drag", "List:exit"));
}

}  // namespace
}  // namespace stuntway::testing
