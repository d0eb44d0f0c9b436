// The keyboard and gamepad focus on a small screen: a row and a column of buttons, a dialogue
// over them, a slider and a scroll view, driven by keys and gamepad presses frame by frame.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Input.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace stuntway::testing {
namespace {

// Three buttons in a row at the top, one below the middle one, one far off to the lower left.
// Each test marks its widgets before the first frame, as a scene's builder does.
class FocusNavigatorTest : public UiFixture {
protected:
    // Every button records its name when clicked, so a test can tell both which widget was pressed
    // and how often. The listener keeps its own copy of the name because it runs long after the
    // loop has ended.
    FocusNavigatorTest() : canvas_(MakeCanvas().Object()) {
        for (const auto& [name, at] : {std::pair{"Left", glm::vec2{100, 100}}, std::pair{"Middle", glm::vec2{500, 100}},
                                       std::pair{"Right", glm::vec2{900, 100}}, std::pair{"Below", glm::vec2{500, 500}},
                                       std::pair{"Corner", glm::vec2{0, 900}}}) {
            Button& button = MakeButton(name, canvas_, at);
            button.onClick.AddListener([this, name = std::string(name)] { clicks_.push_back(name); });
        }
    }

    // Dereferences without a check, so the name must belong to an existing object that has a
    // `Button`.
    Button& Find(const char* name) { return *SceneObject::Find(name)->GetComponent<Button>(); }
    // Returns "none" when nothing holds the focus, which lets a failed comparison print a readable
    // name instead of crashing.
    std::string Focused() const {
        const Pressable* focused = ui().Focus().Focused();
        return focused ? focused->Object().Name() : "none";
    }
    // Casts constness away so that the const helper `Focused` can reach the fixture's non-const
    // `Ui`.
    const UiSystem& ui() const { return const_cast<FocusNavigatorTest*>(this)->Ui(); }

    // Press and release each get a frame of their own, so one call is one complete keystroke and
    // repeated calls count as separate presses.
    void Key(stuntway::Key key) {
        engine().GetInput().FeedKey(key, true);
        RunFrames(1);
        engine().GetInput().FeedKey(key, false);
        RunFrames(1);
    }
    void Pad(GamepadButton button) {
        Input& input = engine().GetInput();
        // Connecting comes before the first button event. Repeating it on later calls keeps each
        // call usable on its own.
        input.SetGamepadConnected(true);
        input.FeedGamepadButton(button, true);
        RunFrames(1);
        input.FeedGamepadButton(button, false);
        RunFrames(1);
    }

    SceneObject& canvas_;
    std::vector<std::string> clicks_;
};

TEST_F(FocusNavigatorTest, TheDefaultWidgetHoldsTheFocusAndReturnPressesItWithoutAMove) {
    // Set before the first frame, because that is when the starting focus is chosen.
    Find("Middle").defaultFocus = true;
    RunFrames(1);
    EXPECT_EQ(Focused(), "Middle");
    EXPECT_FALSE(Ui().Focus().RingShown()) << "no ring before a key is used";
    Key(Key::Enter);
    EXPECT_EQ(clicks_, std::vector<std::string>{"Middle"});
    EXPECT_TRUE(Ui().Focus().RingShown());
    // Enter, Space and the South button each add exactly one click, so the list grows from one
    // entry to three.
    Key(Key::Space);
    Pad(GamepadButton::South);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Middle", "Middle", "Middle"}));
}

// `keys` are pressed in order from the widget `from`. Where `to` equals `from`, the move has
// nothing to reach and the focus must stay.
struct MoveCase {
    const char* from;
    std::vector<stuntway::Key> keys;
    const char* to;
};

class FocusMoves : public FocusNavigatorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMoves, GoToTheNearestWidgetAheadAndStopAtTheEdge) {
    // Making the start widget the default puts the focus there without a key press, so only the
    // listed keys move it.
    Find(GetParam().from).defaultFocus = true;
    RunFrames(1);
    for (stuntway::Key key : GetParam().keys) Key(key);
    EXPECT_EQ(Focused(), GetParam().to);
    EXPECT_TRUE(clicks_.empty()) << "moving presses nothing";
}

// Movement need not be straight. Down from Right at (900, 100) reaches Below at (500, 500), and
// Down again reaches Corner at (0, 900). Right from Right and Up from Left find nothing ahead, so
// the focus does not wrap round.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusMoves,
    ::testing::Values(MoveCase{"Left", {Key::Right}, "Middle"}, MoveCase{"Left", {Key::Right, Key::Right}, "Right"},
                      MoveCase{"Right", {Key::Right}, "Right"}, MoveCase{"Middle", {Key::Down}, "Below"},
                      MoveCase{"Below", {Key::Up}, "Middle"},
                      MoveCase{"Right", {Key::Down}, "Below"}, MoveCase{"Below", {Key::Down}, "Corner"},
                      MoveCase{"Left", {Key::Up}, "Left"}));

TEST_F(FocusNavigatorTest, TheDPadAndOnePushOfTheStickMoveOneStep) {
    Find("Left").defaultFocus = true;
    RunFrames(1);
    Pad(GamepadButton::DPadRight);
    EXPECT_EQ(Focused(), "Middle");
    Input& input = engine().GetInput();
    // The axis is fed directly, as `Pad` has already connected the gamepad. The focus goes from
    // Middle to Right, and after a frame with the stick at rest, the push to -0.9 takes one step
    // back to Middle.
    input.FeedGamepadAxis(GamepadAxis::LeftX, 0.9f);
    RunFrames(5);
    EXPECT_EQ(Focused(), "Right") << "a stick held over counts once";
    input.FeedGamepadAxis(GamepadAxis::LeftX, 0.0f);
    RunFrames(1);
    input.FeedGamepadAxis(GamepadAxis::LeftX, -0.9f);
    RunFrames(1);
    EXPECT_EQ(Focused(), "Middle");
}

TEST_F(FocusNavigatorTest, ADialogueKeepsTheFocusAndEscapePressesItsCancelFirst) {
    // A second cancel widget under the dialogue makes the Escape press meaningful: it has to
    // choose Close over this one.
    Find("Left").cancel = true;
    // The panel covers the full 1920 x 1080 area, and the dialogue's buttons are its children, so
    // hiding it takes them away too.
    SceneObject& dim = MakePanel("Dim", canvas_, {0, 0}, {1920, 1080}).Object();
    Button& ok = MakeButton("OK", dim, {800, 700});
    Button& close = MakeButton("Close", dim, {1200, 700});
    close.cancel = true;
    close.onClick.AddListener([&dim] { dim.SetActive(false); });
    ok.onClick.AddListener([this] { clicks_.push_back("OK"); });
    RunFrames(1);
    EXPECT_EQ(Focused(), "OK");
    Key(Key::Up);
    EXPECT_EQ(Focused(), "OK") << "the buttons under the dialogue are out of reach";
    Key(Key::Escape);
    EXPECT_FALSE(dim.ActiveSelf());
    // No widget is marked as default here, so the focus falls to Left, the first one created.
    EXPECT_EQ(Focused(), "Left") << "the first widget takes over once the dialogue closes";
    Pad(GamepadButton::East);
    // The list holding only "Left" also shows that Escape did not reach the screen's own cancel
    // button and that OK was never pressed.
    EXPECT_EQ(clicks_, std::vector<std::string>{"Left"}) << "then Escape and B press the screen's own";
}

TEST_F(FocusNavigatorTest, LeftOutWidgetsAreSkippedAndAPointerPressHidesTheRing) {
    // With Middle left out, one step from Left must pass over it and land on Right.
    Find("Middle").navigable = false;
    Find("Left").defaultFocus = true;
    RunFrames(1);
    Key(Key::Right);
    EXPECT_EQ(Focused(), "Right");
    Tap({10, 10});
    EXPECT_FALSE(Ui().Focus().RingShown());
    // The focus moves on the next frame, not inside this call, and goes back to the default
    // widget.
    Find("Right").SetInteractable(false);
    RunFrames(1);
    EXPECT_EQ(Focused(), "Left") << "a widget that can no longer be pressed gives the focus up";
}

TEST_F(FocusNavigatorTest, LeftAndRightMoveAFocusedSliderAndUpLeavesIt) {
    RectTransform& bar = MakeBox("Volume", canvas_, {300, 300}, {600, 40});
    bar.Object().AddComponent<Image>();
    auto& slider = bar.Object().AddComponent<Slider>();
    // Starting in the middle leaves room both ways. Each key changes the value by 0.1: up to 0.6,
    // then back through 0.5 to 0.4, while the focus stays on the slider.
    slider.SetValue(0.5f);
    slider.defaultFocus = true;
    RunFrames(1);
    Key(Key::Right);
    EXPECT_FLOAT_EQ(slider.Value(), 0.6f);
    Key(Key::Left);
    Key(Key::Left);
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
    EXPECT_EQ(Focused(), "Volume");
    // The slider uses only the keys along its axis, so Up still moves the focus, here to the
    // button above.
    Key(Key::Up);
    EXPECT_EQ(Focused(), "Middle");
}

TEST_F(FocusNavigatorTest, FocusingATileScrolledOutOfItsViewScrollsItIn) {
    RectTransform& view = MakeBox("View", canvas_, {100, 250}, {600, 200});
    view.Object().AddComponent<Image>();
    view.clipChildren = true;
    RectTransform& content = MakeBox("Content", view.Object(), {0, 0}, {2000, 200});
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.vertical = false;
    // Tiles start at 0, 500, 1000 and 1500 within the content, while the view is 600 wide and
    // begins at x 100. Unscrolled, Tile 2 would start at 100 + 1000 = 1100, beyond the view's
    // right edge at 700.
    for (int i = 0; i < 4; ++i) MakeButton("Tile " + std::to_string(i), content.Object(), {500.0f * i, 50});
    Find("Tile 0").defaultFocus = true;
    RunFrames(1);
    Key(Key::Right);
    Key(Key::Right);
    EXPECT_EQ(Focused(), "Tile 2");
    // One more frame lets the scrolled position reach the layout before the rectangle is read.
    RunFrames(1);
    const Rect2D tile = Find("Tile 2").Object().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(tile.x, 100.0f);
    EXPECT_LE(tile.Right(), 700.0f) << "the tile lies inside the view";
}

}  // namespace
}  // namespace stuntway::testing
