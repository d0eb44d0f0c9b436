#pragma once
// A headless engine with the advertising controller on a network the test drives, services
// whose reachability the test sets, two scenes to move between, and probe offers that ask for
// videos the way the game's offers do and count what they are paid. A plain class, so one test
// can run several worlds one after another.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "services/AdsManager.h"
#include "services/PluginsInitialization.h"
#include "support/ScriptedAdNetwork.h"
#include "support/TempDir.h"

namespace stuntway::game::test {

class ProbeOffer : public Component {
public:
    RewardOffer offer = RewardOffer::RewardedVideo;
    int granted = 0;

    /// Flags the offer, asks for a video and opens the latch, as the offers do.
    void Ask() {
        AdsManager* ads = AdsManager::instance.Get();
        if (!ads) return;
        ads->AskForReward(offer, *this, [self = Self<ProbeOffer>()] {
            if (self) self->Give();
        });
        if (!PluginsInitialization::isPluginInitialized) return;
        ads->ApplyMediationAlgoForRewardedVideos();
        PluginsInitialization::isRewarded = false;
    }
    void Give() {
        if (AdsManager* ads = AdsManager::instance.Get()) ads->Flag(offer) = false;
        if (PluginsInitialization::isRewarded) return;
        ++granted;
        PluginsInitialization::isRewarded = true;
    }
};

class AdsWorld {
public:
    AdsWorld() {
        PluginsInitialization::isPluginInitialized = true;
        PluginsInitialization::isRewarded = false;
        for (const char* name : {"Menu", "Other"}) engine_->Scenes().Register(name, [](Scene&) {});
        engine_->Scenes().LoadScene("Menu");
        engine_->RunFrames(1);
    }

    /// The controller after its first frame, started with the network `online` or not;
    /// `setUp` fills its fields before that.
    AdsManager& Start(bool online, const std::function<void(AdsManager&)>& setUp = {}) {
        SetOnline(online);
        auto& ads = SceneObject::Create("Ads Manager").AddComponent<AdsManager>();
        if (setUp) setUp(ads);
        engine_->RunFrames(1);
        return ads;
    }
    void SetOnline(bool online) {
        app_->ForceReachability(online ? NetworkReachability::ViaLocalNetwork
                                       : NetworkReachability::NotReachable);
    }
    ProbeOffer& MakeOffer(RewardOffer offer) {
        auto& probe = SceneObject::Create("Offer").AddComponent<ProbeOffer>();
        probe.offer = offer;
        return probe;
    }
    SceneObject& Make(std::string name) { return SceneObject::Create(std::move(name)); }
    void ChangeScene(const char* name) {
        engine_->Scenes().LoadScene(name);
        engine_->RunFrames(2);
    }
    Engine& engine() { return *engine_; }
    void RunFrames(int n) { engine_->RunFrames(n); }
    void RunFor(double seconds) { engine_->RunFor(seconds); }

private:
    testing::TempDir dir_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(EngineConfig{});

public:
    testing::ScriptedAdNetwork& network = engine_->AddSystem<testing::ScriptedAdNetwork>();

private:
    DesktopApp* app_ = &testing::AddReachabilityServices(*engine_, dir_.path(), true);
};

}  // namespace stuntway::game::test
