// Buttons (state sprites, click listeners), toggles and groups, sliders, filled images.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace stuntway::testing {
namespace {

// Drives widgets through fed pointers and direct calls, and checks their state, their listeners
// and what they display. The shared canvas matches the 1920x1080 screen, so a box's position and
// size are also its screen pixels and tap points can be read off them. Pointers fed by Down,
// MoveTo or Up take effect in the next RunFrames, while Tap runs its own frame. Sprites made here
// carry a name, by which a test tells which one an image shows.
SpritePtr NamedSprite(std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->region = {0, 0, 64, 32};
    return sprite;
}

class Widgets : public UiFixture {
protected:
    // MakeCanvas needs the engine of the base fixture, which is built before this member.
    Widgets() : canvas_(MakeCanvas()) {}
    Canvas& canvas_;
};

TEST_F(Widgets, ButtonShowsTheSpriteOfEachState) {
    Button& button = MakeButton("Play", canvas_.Object(), {100, 100});
    Image& image = *button.targetImage;
    image.sprite = NamedSprite("normal");
    button.sprites = {NamedSprite("highlighted"), NamedSprite("pressed"), NamedSprite("selected"),
                      NamedSprite("disabled")};
    Button& other = MakeButton("Other", canvas_.Object(), {600, 100});
    const glm::vec2 on{150, 150};

    RunFrames(1);
    EXPECT_EQ(button.State(), PressState::Normal);
    EXPECT_EQ(image.DisplayedSprite()->name, "normal");

    // (150, 150) lies inside Play, which covers x 100 to 300 and y 100 to 200. Pointer 0 stays
    // down until Up.
    Down(0, on);
    RunFrames(1);
    EXPECT_EQ(button.State(), PressState::Pressed);
    EXPECT_EQ(image.DisplayedSprite()->name, "pressed");

    MoveTo(0, {50, 50});
    RunFrames(1);
    EXPECT_EQ(button.State(), PressState::Selected) << "the last widget pressed stays selected";
    EXPECT_EQ(image.DisplayedSprite()->name, "selected");
    Up(0, {50, 50});
    RunFrames(1);

    Tap({650, 150});  // pressing another widget moves the selection away
    EXPECT_TRUE(other.IsSelected());
    EXPECT_EQ(image.DisplayedSprite()->name, "normal");
    // Pointer 4 stays down through the next checks, so the button is back in Pressed once it is
    // interactable again.
    Down(4, on);
    RunFrames(1);
    EXPECT_EQ(button.State(), PressState::Pressed);

    // No frame runs here: the state and the shown sprite must be right straight after the call.
    button.SetInteractable(false);
    EXPECT_EQ(button.State(), PressState::Disabled);
    EXPECT_EQ(image.DisplayedSprite()->name, "disabled");

    // A state without a sprite shows the normal one.
    button.SetInteractable(true);
    button.sprites.pressed = nullptr;
    RunFrames(1);
    EXPECT_EQ(image.DisplayedSprite()->name, "normal");

    // A skin swaps the image's sprite and the whole set.
    image.sprite = NamedSprite("skin-normal");
    // Only the pressed sprite is named, so the other states lose theirs and fall back to
    // skin-normal after the release.
    button.sprites = {.pressed = NamedSprite("skin-pressed")};
    RunFrames(1);
    EXPECT_EQ(image.DisplayedSprite()->name, "skin-pressed");
    Up(4, on);
    RunFrames(1);
    EXPECT_EQ(image.DisplayedSprite()->name, "skin-normal");
}

TEST_F(Widgets, WithoutATargetTheImageOnTheSameObjectFollowsTheState) {
    Button& button = MakeButton("Play", canvas_.Object(), {100, 100});
    // MakeButton sets a target, so it has to be cleared to reach the fallback.
    button.targetImage.Reset();
    button.sprites.disabled = NamedSprite("disabled");
    button.SetInteractable(false);
    EXPECT_EQ(button.Object().GetComponent<Image>()->DisplayedSprite()->name, "disabled");
}

TEST_F(Widgets, HoveringWithoutPressingHighlights) {
    Button& button = MakeButton("Play", canvas_.Object(), {100, 100});
    button.sprites.highlighted = NamedSprite("highlighted");
    Down(0, {50, 50});  // pressed on empty space, then slides over the button
    RunFrames(1);
    MoveTo(0, {150, 150});
    RunFrames(1);
    EXPECT_EQ(button.State(), PressState::Highlighted);
    EXPECT_EQ(button.targetImage->DisplayedSprite()->name, "highlighted");
    Up(0, {150, 150});
    RunFrames(1);
    // The button was never pressed, so it did not become the selection and drops to Normal, not
    // Selected.
    EXPECT_EQ(button.State(), PressState::Normal);
}

// Two counters tell the two kinds of listener apart, since one click must reach both.
TEST_F(Widgets, ClickListenersPersistentAndRunTime) {
    Button& button = MakeButton("Play", canvas_.Object(), {100, 100});
    int persistent = 0, runtime = 0;
    button.onClick.AddPersistentListener([&] { ++persistent; });
    button.onClick.AddListener([&] { ++runtime; });
    Tap({150, 150});
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 1);

    button.onClick.RemoveAllListeners();
    Tap({150, 150});
    EXPECT_EQ(persistent, 2) << "the builder's wiring survives RemoveAllListeners";
    EXPECT_EQ(runtime, 1);
}

TEST_F(Widgets, NonInteractableButtonsAndLockedGroupsDoNotClick) {
    Button& button = MakeButton("Play", canvas_.Object(), {100, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Ui().Selected(), nullptr) << "a disabled widget cannot become the selection";

    button.SetInteractable(true);
    auto& group = canvas_.Object().AddComponent<CanvasGroup>();
    // The button itself is interactable again; the group on its parent canvas alone blocks the
    // click and gives the Disabled state.
    group.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    RunFrames(1);
    EXPECT_EQ(button.State(), PressState::Disabled);

    group.interactable = true;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsGraphic) {
    auto& toggle =
        MakePanel("Sound", canvas_.Object(), {100, 100}, {100, 100}).Object().AddComponent<Toggle>();
    Image& tick = MakePanel("Tick", toggle.Object(), {0, 0}, {50, 50});
    // The tick covers 100 to 150 on both axes and so reaches the tap point; it must not catch the
    // pointer meant for the toggle.
    tick.raycastTarget = false;
    toggle.graphic = Ref<UiVisual>(tick);
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    RunFrames(1);
    EXPECT_FALSE(tick.Enabled());

    Tap({150, 150});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(tick.Enabled());
    Tap({150, 150});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // The silent set turns the toggle on without calling the listener, so the count of calls stays
    // at the 2 from the taps.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);  // no change, nothing to tell
    EXPECT_EQ(heard.size(), 2u);
    toggle.SetInteractable(false);
    Tap({150, 150});
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(Widgets, ToggleGroupKeepsOneChoice) {
    auto& group = canvas_.Object().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // The panels start at x 100, 300 and 500 and are 100 wide, so a tap at 350 hits T1.
        auto& t = MakePanel("T" + std::to_string(i), canvas_.Object(),
                            {100.0f + 200.0f * static_cast<float>(i), 100}, {100, 100})
                      .Object()
                      .AddComponent<Toggle>();
        t.onValueChanged.AddListener(
            [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    Tap({350, 150});  // T1
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group.FirstOn(), toggles[1]);
    // The old choice reports off before the new one reports on, so listeners do not hear of two
    // choices at once.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+"}));

    Tap({350, 150});  // T1 again: the only choice cannot switch itself off
    EXPECT_TRUE(toggles[1]->IsOn());
    // The refusal also holds for a call from code, not just for a tap.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());

    group.allowSwitchOff = true;
    Tap({350, 150});
    EXPECT_FALSE(group.AnyOn());

    // Joining a group while on wins over the member that was on.
    group.allowSwitchOff = false;
    toggles[2]->SetIsOn(true);
    auto& late = MakePanel("Late", canvas_.Object(), {900, 100}, {100, 100}).Object().AddComponent<Toggle>();
    late.SetIsOn(true);
    late.SetGroup(&group);
    EXPECT_FALSE(toggles[2]->IsOn());
    Component::Destroy(late.Object());
    RunFrames(1);
    // Destroying Late must take it out of the group; T0, T1 and T2 remain.
    EXPECT_EQ(group.Members().size(), 3u);
}

TEST_F(Widgets, SliderValueIsClampedAndFollowsThePointer) {
    RectTransform& track = MakeBox("Volume", canvas_.Object(), {100, 100}, {400, 40});
    track.Object().AddComponent<Image>();
    auto& slider = track.Object().AddComponent<Slider>();
    RectTransform& fillArea = MakeBox("FillArea", track.Object(), {0, 0}, {0, 0});
    // Stretch replaces the zero-size pin from MakeBox, so the area spans the track and the fill
    // spans the area.
    fillArea.Stretch();
    RectTransform& fill = MakeBox("Fill", fillArea.Object(), {0, 0}, {0, 0});
    fill.Stretch();
    slider.fillRect = Ref<RectTransform>(fill);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    const struct {
        float set;
        float expected;
    } cases[] = {
        {0.25f, 0.25f}, {-3.0f, 0.0f}, {7.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << "set " << c.set;
    }
    // Each set changes the clamped value, so each is heard: -3 becomes 0, 7 becomes 1, and NaN
    // becomes 0 instead of slipping past the clamp.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.0f);

    // The track covers x 100 to 500, so 200 gives (200 - 100) / 400 = 0.25 and 400 gives 0.75.
    Down(0, {200, 120});  // a quarter along the track
    RunFrames(1);
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    MoveTo(0, {400, 120});
    RunFrames(1);
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    // Pressed on the track, the slider keeps following the pointer outside its box, and 900 clamps
    // to 1.
    MoveTo(0, {900, 120});  // far past the end
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Up(0, {900, 120});
    RunFrames(1);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);
    EXPECT_NEAR(fill.ScreenRect().width, 400.0f, 1e-3f);

    LogCapture capture;
    // The ends are swapped to 2 and 10, and the value of 1 is raised to the new minimum. Halfway
    // is then 2 + 0.5 * 8 = 6.
    slider.SetRange(10.0f, 2.0f);
    EXPECT_TRUE(capture.Contains("reversed"));
    EXPECT_FLOAT_EQ(slider.MinValue(), 2.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 2.0f);
    slider.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
}

TEST_F(Widgets, VerticalSliderFillsUpwards) {
    RectTransform& track = MakeBox("Bar", canvas_.Object(), {100, 100}, {40, 400});
    track.Object().AddComponent<Image>();
    auto& slider = track.Object().AddComponent<Slider>();
    slider.direction = SliderDirection::BottomToTop;
    RectTransform& handle = MakeBox("Handle", track.Object(), {0, 0}, {40, 40});
    slider.handleRect = Ref<RectTransform>(handle);
    Tap({120, 400});  // three quarters down the screen: a quarter up the bar
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    // Anchors count down from the top, so a value of 0.25 from the bottom puts the handle at 1 -
    // 0.25 = 0.75.
    EXPECT_NEAR(handle.anchorMin.y, 0.75f, 1e-4f);
}

TEST_F(Widgets, FillAmountIsClamped) {
    Image& gauge = MakePanel("Nitro", canvas_.Object(), {0, 0}, {10, 10});
    // NaN has its own row because comparisons with it are false, so a plain minimum and maximum
    // may let it through.
    const struct {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {-0.1f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        gauge.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(gauge.FillAmount(), c.expected) << "set " << c.set;
    }
}

TEST_F(Widgets, NativeSizeUsesTheSpritesPixelsPerUnit) {
    Image& icon = MakePanel("Icon", canvas_.Object(), {0, 0}, {10, 10});
    auto sprite = std::make_shared<Sprite>();
    sprite->region = {0, 0, 128, 64};
    // At 200 pixels per unit the 128x64 region gives 64x32, that is 128 / 200 * 100 wide.
    sprite->pixelsPerUnit = 200.0f;
    icon.sprite = sprite;
    icon.SetNativeSize();
    const glm::vec2 size = icon.Object().GetComponent<RectTransform>()->sizeDelta;
    EXPECT_FLOAT_EQ(size.x, 64.0f);
    EXPECT_FLOAT_EQ(size.y, 32.0f);
}

TEST_F(Widgets, FontSizeIsLimited) {
    auto& text = MakeBox("Countdown", canvas_.Object(), {0, 0}, {10, 10}).Object().AddComponent<Text>();
    text.SetFontSize(300);
    EXPECT_EQ(text.FontSize(), 300);
    LogCapture capture;
    // 300 is the largest size accepted: 301 ends at 300 and is logged, and 0 ends at the lower
    // limit of 1.
    text.SetFontSize(301);
    EXPECT_EQ(text.FontSize(), 300);
    text.SetFontSize(0);
    EXPECT_EQ(text.FontSize(), 1);
    EXPECT_TRUE(capture.Contains("font size 301"));
}

}  // namespace
}  // namespace stuntway::testing
