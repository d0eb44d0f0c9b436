// Scripted taps by object go through the same hit-testing as a finger.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace stuntway::testing {
namespace {

// Asks the interface system to tap a given object, then checks the answer and the clicks that
// follow. The answer comes at once and is true only if the object, or a child of it, would take
// the hit. An accepted tap waits as input, so click counts are read after a frame has run, and a
// refused one must leave nothing behind.
class TapObject : public UiFixture {
protected:
    TapObject() : canvas_(MakeCanvas()) {}

    // The listener keeps a reference to the caller's counter, so the counter must outlive the last
    // click. Several buttons may share one.
    Button& CountingButton(std::string name, glm::vec2 topLeft, int& clicks) {
        Button& button = MakeButton(std::move(name), canvas_.Object(), topLeft);
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    Canvas& canvas_;
};

TEST_F(TapObject, ClicksAButtonInTheNextFrame) {
    int clicks = 0;
    Button& play = CountingButton("Play", {100, 100}, clicks);
    EXPECT_TRUE(Ui().TapObject(play.Object()));
    EXPECT_EQ(clicks, 0) << "the tap is input for the next frame";
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    RunFrames(1);
    // The tap must let go again as well as press.
    EXPECT_FALSE(play.IsHeld());
}

TEST_F(TapObject, TwoTapsInOneFrameBothArrive) {
    int first = 0, second = 0;
    Button& a = CountingButton("A", {100, 100}, first);
    Button& b = CountingButton("B", {400, 100}, second);
    EXPECT_TRUE(Ui().TapObject(a.Object()));
    EXPECT_TRUE(Ui().TapObject(b.Object()));
    // A second tap on A, with B's in between, must be neither merged with the first nor lost.
    EXPECT_TRUE(Ui().TapObject(a.Object()));
    RunFrames(1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(TapObject, AHitOnAChildCountsAsTheObject) {
    int clicks = 0;
    Button& play = CountingButton("Play", {100, 100}, clicks);
    // The icon covers the middle of the 200 by 100 button, x 50 to 150 and y 25 to 75, so a hit
    // there finds the icon first.
    MakePanel("Icon", play.Object(), {50, 25}, {100, 50});
    EXPECT_TRUE(Ui().TapObject(play.Object()));
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapObject, RefusesCoveredInactiveAndUnplacedObjects) {
    int clicks = 0, coverClicks = 0;
    Button& covered = CountingButton("Covered", {100, 100}, clicks);
    // Covered spans (100, 100) to (300, 200) and this one starts at (150, 120), so it lies over
    // the centre (200, 150) but leaves an edge bare. The tap is refused all the same.
    Button& cover = CountingButton("Cover", {150, 120}, coverClicks);
    // It shares Covered's counter, so one zero below speaks for both.
    Button& hidden = CountingButton("Hidden", {600, 100}, clicks);
    hidden.Object().SetActive(false);
    SceneObject& loose = Make("Loose");  // no rectangle at all
    SceneObject& outside = Make("Outside");
    outside.AddComponent<RectTransform>();  // a rectangle, but on no canvas
    RectTransform& label = MakeBox("Label", canvas_.Object(), {900, 100}, {100, 40});
    label.Object().AddComponent<Text>().text = "caption";

    LogCapture capture;
    EXPECT_FALSE(Ui().TapObject(covered.Object()));
    EXPECT_TRUE(capture.Contains("covered by 'Cover'"));
    EXPECT_FALSE(Ui().TapObject(hidden.Object()));
    EXPECT_FALSE(Ui().TapObject(loose));
    EXPECT_FALSE(Ui().TapObject(outside));
    EXPECT_FALSE(Ui().TapObject(label.Object()));
    EXPECT_TRUE(capture.Contains("nothing there catches pointers"));
    // Gives a tap queued by mistake the time to arrive.
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(coverClicks, 0) << "a refused tap must not press whatever lies on top";

    // With the cover gone the same object is accepted, so the earlier refusal left no mark on it.
    cover.Object().SetActive(false);
    EXPECT_TRUE(Ui().TapObject(covered.Object()));
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapObject, ObjectsOnACanvasOfHigherOrderCoverLowerOnes) {
    int clicks = 0;
    Button& play = CountingButton("Play", {100, 100}, clicks);
    Canvas& overlay = MakeCanvas("Overlay", 10);
    Image& curtain = MakePanel("Curtain", overlay.Object(), {0, 0}, {0, 0});
    // The curtain was made 0 by 0 and covers the button only once stretched over its canvas.
    curtain.Object().GetComponent<RectTransform>()->Stretch();
    EXPECT_FALSE(Ui().TapObject(play.Object()));
    // No frame runs before the next call, so the new order must count at once.
    overlay.sortOrder = -10;
    EXPECT_TRUE(Ui().TapObject(play.Object()));
}

}  // namespace
}  // namespace stuntway::testing
