// The small interface effects on the virtual clock.
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "services/AutoHide.h"
#include "services/BtnScaleEffect.h"
#include "services/GenericEvents.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

const glm::vec3 kRest{1.0f};
// Depth stays at 1; a press shrinks width and height alone.
const glm::vec3 kPressed{0.8f, 0.8f, 1.0f};

enum class Pointer { Down, Exit };

struct Presses {
    const char* label;
    std::vector<Pointer> pointer;  // all in one frame, in this order
    float timeScale;
    // Compared exactly, so the effect has to land on its target and not just come near it.
    glm::vec3 end;
};

class BtnScaleEffectTest : public testing::EngineFixture, public ::testing::WithParamInterface<Presses> {};

TEST_P(BtnScaleEffectTest, EndsOnTheTargetOfTheLastPointerEvent) {
    SceneObject& button = Make("Button");
    button.AddComponent<RectTransform>();
    auto& effect = button.AddComponent<BtnScaleEffect>();
    effect.dampTime = 0.5f;
    effect.primaryState = kRest;
    effect.secondaryState = kPressed;
    Time::SetScale(GetParam().timeScale);
    // Gives the component one frame to start before pointer events reach it.
    RunFrames(1);
    for (Pointer p : GetParam().pointer) {
        if (p == Pointer::Down) effect.OnPointerDown({});
        if (p == Pointer::Exit) effect.OnPointerExit({});
    }
    // Both events arrived before this point, within one frame. Two frames later the scale has left
    // rest even in the press-and-leave case, whose final target is rest.
    RunFrames(2);
    if (GetParam().timeScale > 0.0f) {
        EXPECT_NE(button.LocalScale(), kRest) << "moving, not jumping";
        EXPECT_NE(button.LocalScale(), kPressed);
    }
    // Four times the damp time, enough to settle. With time stopped nothing moves, so that case
    // ends at rest despite the press.
    RunFor(2.0);
    EXPECT_EQ(button.LocalScale(), GetParam().end);
    // The scale is global and would slow or stop later tests. The checks above are EXPECTs, so a
    // failed one still reaches this line.
    Time::SetScale(1.0f);
}

const Presses kPresses[] = {
    {"press", {Pointer::Down}, 1.0f, kPressed},
    {"press_and_leave_at_once", {Pointer::Down, Pointer::Exit}, 1.0f, kRest},
    {"press_at_time_scale_zero", {Pointer::Down}, 0.0f, kRest},
};
INSTANTIATE_TEST_SUITE_P(Table, BtnScaleEffectTest, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.label); });

class EffectsTest : public testing::EngineFixture {};

TEST_F(EffectsTest, AutoHideHidesAfterItsDelayInScaledTimeOnly) {
    SceneObject& notice = Make("Notice");
    // Hidden first, so the delay is set before the countdown begins.
    notice.SetActive(false);
    notice.AddComponent<AutoHide>().delay = 0.5f;
    notice.SetActive(true);
    RunFor(0.4);
    EXPECT_TRUE(notice.ActiveSelf());
    // Makes 0.6 seconds in total, past the delay of 0.5.
    RunFor(0.2);
    EXPECT_FALSE(notice.ActiveSelf());

    Time::SetScale(0.0f);
    // Showing the notice again starts a new countdown; three seconds would be six times the delay
    // if time were running.
    notice.SetActive(true);
    RunFor(3.0);
    EXPECT_TRUE(notice.ActiveSelf()) << "stopped time holds the notice";
    Time::SetScale(1.0f);
}

TEST_F(EffectsTest, GenericEventsRunTheirActionsOnShowingAndHiding) {
    SceneObject& panel = Make("Panel");
    panel.SetActive(false);
    auto& events = panel.AddComponent<GenericEvents>();
    // Shared: the engine's shut-down hides the panel once more after the test body.
    auto calls = std::make_shared<std::vector<std::string>>();
    events.onEnable.AddPersistentListener([calls] { calls->push_back("shown"); });
    events.onDisable.AddPersistentListener([calls] { calls->push_back("hidden"); });
    panel.SetActive(true);
    panel.SetActive(false);
    panel.AddComponent<GenericEvents>();  // with no actions: nothing to run
    panel.SetActive(true);
    // The third entry shows that the actions stay registered across showings, and that the empty
    // second component adds nothing of its own.
    EXPECT_EQ(*calls, (std::vector<std::string>{"shown", "hidden", "shown"}));
}

}  // namespace
}  // namespace stuntway::game
