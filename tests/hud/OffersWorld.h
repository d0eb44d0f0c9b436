/*
 * Builds the scenes that tests of the rewarded offers start from. The world's constructor wires a
 * game manager, a car, a HUD and an ads manager, lets two frames pass and then subscribes counters
 * to the failure events. On top of it a test hangs either a failure panel or a level-complete
 * panel. Both builders add components to an inactive panel and fill in their fields before it is
 * switched on. CompletePanel does that switching itself and runs the clock past the offer delay,
 * while MakeSecondChance leaves the panel off for its caller.
 */
#pragma once
// A gameplay scene cut down to what the rewarded offers of the result panels reach, on the
// virtual clock, with the advertising controller on a network the test drives; and the
// level-complete panel with its double-reward offer.
#include <functional>
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "core/TestPrefabs.h"
#include "core/TimeManager.h"
#include "hud/DoubleReward.h"
#include "hud/GetAnotherChance.h"
#include "hud/LevelComplete.h"
#include "hud/UiManager.h"
#include "platform/anim/AnimSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsWorld.h"
#include "track/PlayerData.h"

namespace stuntway::game::test {

inline SceneObject& Child(const char* name, SceneObject& parent) {
    return SceneObject::Create(name, &parent);
}

// A gameplay scene cut down to what the offers reach: the game manager with its timer, the
// HUD's master panel, and the controller with a loaded video and interstitial.
class OffersWorld : public AdsWorld {
public:
    OffersWorld() {
        engine().AddSystem<AnimSystem>();
        database->playerMaxHealth = 100.0f;
        database->currentVehicle = 3;
        test::RegisterCorePrefabs(engine(), database);
        SceneObject& hub = Make("Game Manager");
        manager = &hub.AddComponent<GameManager>();
        manager->database = database;
        manager->allLevelProperties = {{"present", GameSetting::present, {250, 250}, {60.0f, 60.0f}}};
        hub.AddComponent<TimeManager>();
        SceneObject& car = Make("Car");
        // Has to equal database->currentVehicle above, so that the one car in the list is the
        // chosen one.
        car.AddComponent<PlayerData>().vehicleId = 3;
        manager->allPlayerVehicles.emplace_back(&car);
        SceneObject& root = Make("HUD");
        hud = &root.AddComponent<UiManager>();
        hud->database = database;
        hud->HudMasterPanel = &Child("HudMasterPanel", root);
        ads = &Start(true);
        network.FillAll();
        RunFrames(2);
        // Subscribed after the two start-up frames, so events raised in those frames are not
        // counted. The handlers capture this, which ties them to the world's address.
        events.push_back(GameManager::GameOverEvent.Subscribe([this] { ++gameOvers; }));
        events.push_back(GameManager::PlayerHasDropped.Subscribe([this] { ++drops; }));
        events.push_back(GameManager::TimeOverEvent.Subscribe([this] { ++timeOvers; }));
    }

    // Returns the offer on a panel that is still inactive: the caller activates it once any
    // further fields are set.
    GetAnotherChance& MakeSecondChance(RewardType type) {
        SceneObject& panel = Make("Failure Panel");
        panel.SetActive(false);
        auto& offer = panel.AddComponent<GetAnotherChance>();
        offer.rewardType = type;
        offer.countdownDisplay = &Child("Countdown", panel).AddComponent<Text>();
        offer.progressImage = &Child("Bar", panel).AddComponent<Image>();
        offer.nothanksBtn = &Child("NoThanks", panel).AddComponent<Button>();
        offer.RewardedVidBtn = &Child("WatchVideo", panel);
        offer.noConnection = &Child("NoConnection", panel);
        return offer;
    }

    /// Runs `seconds` frame by frame, calling `each` after every frame.
    void Watch(double seconds, const std::function<void()>& each) {
        // Counts 60 frames to the second and rounds to the nearest: 0.26 s gives 15.6 + 0.5 =
        // 16.1, so 16 frames. Zero or negative time runs none.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            each();
        }
    }

    std::shared_ptr<DataManager> database = std::make_shared<DataManager>();
    GameManager* manager = nullptr;
    UiManager* hud = nullptr;
    AdsManager* ads = nullptr;
    int gameOvers = 0;
    int drops = 0;
    int timeOvers = 0;
    std::vector<Subscription> events;
};

// An unset reference counts as not shown, and so does an active object under an inactive parent.
inline bool Shown(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}
inline bool Shown(const Ref<Button>& button) {
    return button && button->Object().ActiveInHierarchy();
}

// The level-complete panel with its figures, buttons and the double-reward offer inside.
struct CompletePanel {
    explicit CompletePanel(OffersWorld& world) {
        SceneObject& panel = world.Make("Level Complete");
        panel.SetActive(false);
        screen = &panel.AddComponent<LevelComplete>();
        screen->database = world.database;
        screen->totalCashDisplay = &Child("Total", panel).AddComponent<Text>();
        Child("Effect", screen->totalCashDisplay->Object()).SetActive(false);
        SceneObject& next = Child("Next", panel);
        next.SetActive(false);
        screen->buttonList.emplace_back(&next);
        SceneObject& offerObject = Child("Offer", panel);
        offerObject.SetActive(false);
        offer = &offerObject.AddComponent<DoubleReward>();
        offer->levelComplete = screen;
        offer->countdownDisplay = &Child("Countdown", offerObject).AddComponent<Text>();
        offer->progressImage = &Child("Bar", offerObject).AddComponent<Image>();
        offer->nothanksBtn = &Child("NoThanks", offerObject).AddComponent<Button>();
        offer->noInternet = &Child("NoInternet", offerObject);
        screen->doubleReward = &offerObject;
        // Sets the figures as they stand once the level is booked: the 250 reward is already
        // inside the 1250, so doubling it should lead to 1500.
        world.database->playerWallet = 1250;
        screen->levelReward = 250;
        screen->totalCash = 1250;
        // Comes after the wiring, because the offer delay runs from here; the extra 0.05 s carries
        // the clock just beyond it.
        panel.SetActive(true);
        world.RunFor(LevelComplete::kOfferDelaySeconds + 0.05);
    }
    bool OfferShown() const { return offer->Object().ActiveInHierarchy(); }
    bool ButtonsShown() const { return screen->buttonList[0]->ActiveSelf(); }

    LevelComplete* screen = nullptr;
    DoubleReward* offer = nullptr;
};

}  // namespace stuntway::game::test
