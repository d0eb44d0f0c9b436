/*
 * Builds the two video offers of the end-of-level panels: doubling the reward, and driving on
 * after a failed run. Each builder makes a container under the given panel, adds the component
 * that runs the offer, then creates the widgets and stores them in that component's fields. The
 * watch buttons call back into the component, while the decline buttons start with only a click
 * sound. The double-reward offer is left hidden, the second-chance offer active.
 */
#include "scenes/GameplayOffers.h"

#include <string>

#include "hud/DoubleReward.h"
#include "hud/LevelComplete.h"
#include "hud/UiManager.h"
#include "scenes/UiKit.h"

namespace stuntway::game {
namespace {

using ui::Place;

// The HUD's buttons click like every other HUD button.
std::function<void()> WithClick(std::function<void()> action) {
    // The HUD is looked up at each press, not when the button is built, so the action still runs
    // when there is no HUD. The sound comes first, before the action can change the screen.
    return [action = std::move(action)] {
        if (UiManager* hud = UiManager::Instance.Get()) hud->ClickSound();
        action();
    };
}

std::string RewardText(RewardType type) {
    switch (type) {
        case RewardType::RewardAnotherLife:
            return "Watch a video to drive on with another life";
        case RewardType::RewardExtraTime:
            return "Watch a video for 100 more seconds";
        case RewardType::RewardExtraHealth:
            return "Watch a video to repair the car";
    }
    return {};
}

// A draining bar with the whole seconds left at its right end.
Image& CountdownBar(SceneObject& parent, float y, ThemeId theme, Text*& seconds) {
    const ColorTheme& colors = ColorTheme::Get(theme);
    // The bar starts full. It reaches from -360 to 280 around the middle of the parent, and the
    // number from 295 to 385, which leaves a gap of 15.
    Image& bar = ui::MakeProgressBar("OfferBar", parent,
                                     {.anchor = {0.5f, 0.0f}, .size = {640.0f, 26.0f}, .offset = {-40.0f, y}},
                                     1.0f, theme);
    bar.color = colors.accent;
    // Passed back through the reference, as the return value is the bar. The text is 60 high and
    // the bar 26, so starting 17 higher centres both on the same line.
    seconds = &ui::MakeText("OfferCountdown", parent,
                            {.anchor = {0.5f, 0.0f}, .size = {90.0f, 60.0f}, .offset = {340.0f, y - 17.0f}},
                            "10", 48, colors.text, TextAlign::Center, true);
    return bar;
}

}  // namespace

void BuildDoubleRewardOffer(SceneObject& panel, LevelComplete& screen, ThemeId theme) {
    const ColorTheme& colors = ColorTheme::Get(theme);
    SceneObject& offer =
        ui::MakeRect("DoubleRewardOffer", panel,
                     {.anchor = {0.5f, 1.0f}, .size = {920.0f, 270.0f}, .offset = {0.0f, -24.0f}});
    ui::AddImage(offer, glm::vec4(1.0f), sprite_names::kPanel, theme);
    auto& component = offer.AddComponent<DoubleReward>();
    // The link goes both ways: the offer knows its screen, and the screen holds the object to
    // open.
    component.levelComplete = &screen;
    screen.doubleReward = &offer;

    ui::MakeText("OfferTitle", offer,
                 {.anchor = {0.5f, 0.0f}, .size = {860.0f, 60.0f}, .offset = {0.0f, 18.0f}},
                 "Double the reward with a video?", 42, colors.text, TextAlign::Center, true);
    Text* seconds = nullptr;
    component.progressImage = &CountdownBar(offer, 100.0f, theme, seconds);
    component.countdownDisplay = seconds;

    // The button keeps a plain pointer to the component; it sits below the offer that owns the
    // component, so the two go away together.
    DoubleReward* self = &component;
    // Two buttons 420 wide, set 225 to either side of the middle, leave 30 between them and 25 to
    // each edge of the 920 wide offer.
    ui::MakeButton("WatchDoubleReward", offer,
                   {.anchor = {0.5f, 1.0f}, .size = {420.0f, 100.0f}, .offset = {-225.0f, -24.0f}},
                   "WATCH x2", WithClick([self] { self->ShowRewardedVideo(); }), ui::ButtonStyle::Main,
                   theme);
    // The decline's own listener is added by the offer each time it opens.
    component.nothanksBtn =
        &ui::MakeButton("NoThanksDouble", offer,
                        {.anchor = {0.5f, 1.0f}, .size = {420.0f, 100.0f}, .offset = {225.0f, -24.0f}},
                        "NO THANKS", WithClick([] {}), ui::ButtonStyle::Quiet, theme);
    component.nothanksBtn->cancel = true;
    // The message covers the question while it shows.
    SceneObject& noInternet = ui::MakeRect(
        "NoInternet", offer, {.anchor = {0.5f, 0.0f}, .size = {880.0f, 76.0f}, .offset = {0.0f, 10.0f}});
    // The message reaches from 10 to 86, over the title's 18 to 78 but clear of the bar at 100.
    ui::AddImage(noInternet, glm::vec4(1.0f), sprite_names::kPanel, theme);
    ui::MakeText("Message", noInternet, {.anchor = {0.5f, 0.5f}, .size = {860.0f, 60.0f}}, "No connection",
                 42, colors.negative, TextAlign::Center, true);
    component.noInternet = &noInternet;
    noInternet.SetActive(false);
    // Hidden last, once every field of the component is filled.
    offer.SetActive(false);
}

void BuildSecondChanceOffer(SceneObject& panel, RewardType type, ThemeId theme) {
    const ColorTheme& colors = ColorTheme::Get(theme);
    SceneObject& offer = ui::MakeFill("SecondChance", panel);
    auto& component = offer.AddComponent<GetAnotherChance>();
    // The same type also chooses the text below, so the promise shown and the reward set on the
    // component agree.
    component.rewardType = type;

    ui::MakeText("RewardText", offer,
                 {.anchor = {0.5f, 0.0f}, .size = {900.0f, 60.0f}, .offset = {0.0f, 330.0f}},
                 RewardText(type), 40, colors.textDim);
    Text* seconds = nullptr;
    component.progressImage = &CountdownBar(offer, 410.0f, theme, seconds);
    component.countdownDisplay = seconds;

    // Shared by the watch button and the "No connection" text, so that one can stand in the
    // other's place. The component gets both objects; at first the button shows and the text is
    // hidden.
    const Place watch{.anchor = {0.5f, 1.0f}, .size = {420.0f, 110.0f}, .offset = {-225.0f, -40.0f}};
    GetAnotherChance* self = &component;
    Button& watchButton =
        ui::MakeButton("WatchVideo", offer, watch, "WATCH VIDEO",
                       WithClick([self] { self->ShowRewardedVideo(); }), ui::ButtonStyle::Main, theme);
    watchButton.defaultFocus = true;
    component.RewardedVidBtn = &watchButton.Object();
    Text& noConnection = ui::MakeText("NoConnection", offer, watch, "No connection", 44, colors.negative,
                                      TextAlign::Center, true);
    component.noConnection = &noConnection.Object();
    noConnection.Object().SetActive(false);
    // The decline's own listener is added by the offer each time it opens.
    component.nothanksBtn = &ui::MakeButton(
        "NoThanks", offer, {.anchor = {0.5f, 1.0f}, .size = {420.0f, 110.0f}, .offset = {225.0f, -40.0f}},
        "NO THANKS", WithClick([] {}), ui::ButtonStyle::Quiet, theme);
}

}  // namespace stuntway::game
