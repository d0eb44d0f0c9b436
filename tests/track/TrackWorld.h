#pragma once
// A headless engine with physics and a game manager on a fresh progress asset: the world the
// track components live in. Counts the game manager's events and records analytics events;
// on demand, the audio player on the silent device.
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Event.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "services/Analytics.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "support/EngineFixture.h"
#include "track/PlayerData.h"

namespace stuntway::game::testing {

class RecordingAnalytics final : public AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<std::string>& events) : events_(events) {}
    void CheckAndFixDependenciesAsync(CheckDone done) override { done(DependencyStatus::Available); }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name) override { events_.emplace_back(name); }

private:
    std::vector<std::string>& events_;
};

class TrackWorld : public stuntway::testing::EngineFixture {
protected:
    TrackWorld() {
        engine().AddSystem<PhysicsSystem>();
        Analytics::Of(engine()).Install(std::make_unique<RecordingAnalytics>(analyticsEvents));
        database->maxLevelCount = 9;
        database->playerMaxHealth = 500.0f;
        SceneObject& object = Make("GameManager");
        manager = &object.AddComponent<GameManager>();
        manager->database = database;
        Count(GameManager::LevelCompleteEvent, levelCompletes);
        Count(GameManager::PlayerHasDropped, drops);
        Count(GameManager::PlayerLifeOverEvent, lifeOvers);
        Count(GameManager::DealDamage, damages);
        Count(GameManager::GameOverEvent, gameOvers);
    }

    /// An object carrying a box collider, tagged as asked ("Player" for the player's car).
    Collider& Body(const std::string& tag, glm::vec3 position = glm::vec3(0.0f, -100.0f, 0.0f)) {
        SceneObject& object = Make(tag + " body");
        object.SetTag(tag);
        object.SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }

    /// A player car floating without gravity, listed in the game manager as car `number`.
    SceneObject& MakeCar(int number = 0, glm::vec3 position = glm::vec3(0.0f, 500.0f, 0.0f)) {
        SceneObject& car = Make("Car");
        car.SetTag("Player");
        car.SetPosition(position);
        auto& body = car.AddComponent<Rigidbody>();
        body.SetMass(1200.0f);
        body.SetUseGravity(false);
        car.AddComponent<BoxCollider>().SetSize({1.8f, 1.0f, 4.2f});
        car.AddComponent<CarController>();
        car.AddComponent<PlayerData>().vehicleId = number;
        manager->allPlayerVehicles.push_back(&car);
        database->currentVehicle = number;
        return car;
    }

    /// The audio player with `sounds` as the clip table of both itself and the game manager.
    /// Only the clips a test puts into `sounds` play; the others are empty and play nothing.
    void MakeAudio() {
        engine().AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        Make("Audio Manager").AddComponent<AudioManager>().soundClips = sounds;
        manager->soundAssets = sounds;
    }
    /// A second of sound: long enough to be still playing when a test looks.
    static ClipPtr Clip(const char* name) {
        return AudioClip::Make({.name = name}, std::vector<float>(44100, 0.1f));
    }
    /// The one-shots sounding on the effects channel.
    static int EffectsPlaying() { return AudioManager::Instance->SfxSource()->OneShotCount(); }

    void Count(Event<>& event, int& counter) {
        subscriptions_.push_back(event.Subscribe([&counter] { ++counter; }));
    }

    std::shared_ptr<DataManager> database = std::make_shared<DataManager>();
    GameManager* manager = nullptr;
    std::shared_ptr<SoundAssetsManager> sounds = std::make_shared<SoundAssetsManager>();
    std::vector<std::string> analyticsEvents;
    int levelCompletes = 0;
    int drops = 0;
    int lifeOvers = 0;
    int damages = 0;
    int gameOvers = 0;

private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace stuntway::game::testing
