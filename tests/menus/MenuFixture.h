#pragma once
// A headless engine with what the menu screens reach for: a fresh progress asset with its save
// store and loading screen, the audio player on the null device, stand-ins for every scene a
// menu loads, and on demand the advertising controller on a network the test drives.
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/SceneNames.h"
#include "core/TestPrefabs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "services/PluginsInitialization.h"
#include "services/SoundAssetsManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAdNetwork.h"
#include "support/TempDir.h"

namespace stuntway::game::test {

class MenuFixture : public testing::EngineFixture {
protected:
    MenuFixture() {
        PluginsInitialization::isPluginInitialized = false;
        PluginsInitialization::isRewarded = false;
        engine().AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        RegisterCorePrefabs(engine(), database);
        for (std::string_view name : {scenes::kMainMenu, scenes::kModeSelection, scenes::kLevelSelection,
                                      scenes::kVehicleSelection, scenes::kGameplay}) {
            engine().Scenes().Register(std::string(name), [](Scene&) { SceneObject::Create("Stand-in"); });
        }
        engine().Scenes().Register("Menu", [](Scene&) {});
        engine().Scenes().LoadScene("Menu");
        RunFrames(1);
        auto& audio = Make("Audio Manager").AddComponent<AudioManager>();
        audio.soundClips = sounds;
    }

    /// The advertising controller after its start-up, with every advert it asked for loaded.
    /// Offline, it stays without adverts.
    AdsManager& MakeAdverts(bool online) {
        testing::AddReachabilityServices(engine(), dataDir.path(), online);
        auto& ads = Make("Ads Manager").AddComponent<AdsManager>();
        RunFrames(1);
        network.FillAll();
        return ads;
    }

    /// Runs frames until the loading screen has made `scene` active.
    bool Reached(std::string_view scene) {
        // Headless loads land on fixed frames: 20 s covers the splash and any fade.
        return RunUntil([&] { return engine().Scenes().ActiveScene().Name() == scene; }, 1200);
    }

    testing::TempDir dataDir;
    testing::ScriptedAdNetwork& network = engine().AddSystem<testing::ScriptedAdNetwork>();
    std::shared_ptr<DataManager> database = std::make_shared<DataManager>();
    std::shared_ptr<SoundAssetsManager> sounds = std::make_shared<SoundAssetsManager>();
};

}  // namespace stuntway::game::test
