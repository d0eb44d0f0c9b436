#pragma once
// One run of the game on a data folder, headless, from the start-up scene, with the interface
// and a silent audio device, as the program sets it up; with `adverts`, also online with the
// stand-in advertising network, whose adverts load at once.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/StandInAdNetwork.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneList.h"
#include "services/PluginsInitialization.h"
#include "support/ScriptedAdNetwork.h"

namespace stuntway::game::test {

class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataDir, int screenWidth = 1280, int screenHeight = 720,
                     bool adverts = false)
        : engine_({.dataDir = dataDir, .screenWidth = screenWidth, .screenHeight = screenHeight}) {
        PluginsInitialization::isPluginInitialized = false;
        if (adverts) {
            DesktopApp& app = testing::AddReachabilityServices(engine_, dataDir, true);
            adverts_ = &engine_.AddSystem<StandInAdNetwork>(ReachabilityOf(app),
                                                            StandInAdSettings{.loadLatencySeconds = 0.0});
        }
        engine_.AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        ui_ = &engine_.AddSystem<UiSystem>();
        RegisterGamePrefabs(engine_);
        RegisterGameScenes(engine_);
        engine_.Scenes().LoadScene(0);
        engine_.RunFrames(2);
    }

    Engine& engine() { return engine_; }
    UiSystem& ui() { return *ui_; }
    /// The advertising network of a run with adverts, else nullptr.
    StandInAdNetwork* adverts() { return adverts_; }
    std::string Scene() { return engine_.Scenes().ActiveScene().Name(); }
    bool Reach(const std::string& scene) {
        // Headless loads land on fixed frames: 20 s covers the splash and any fade.
        return engine_.RunUntil([&] { return Scene() == scene; }, 1200);
    }
    /// Taps the active object of that name, as a player would; false when there is none to tap.
    bool Tap(std::string_view name) {
        SceneObject* object = SceneObject::Find(name);
        if (!object || !ui_->TapObject(*object)) return false;
        engine_.RunFrames(1);
        return true;
    }

private:
    Engine engine_;
    UiSystem* ui_;
    StandInAdNetwork* adverts_ = nullptr;
};

}  // namespace stuntway::game::test
