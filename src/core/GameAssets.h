#pragma once
// The shared data assets of the game (the progress asset, the sound clips), owned by the engine
// for its whole run. Every scene builder and prefab hands the same objects to its components.
#include <memory>

#include "core/DataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "services/SoundAssetsManager.h"
#include "services/StuntSounds.h"

namespace stuntway::game {

class GameAssets : public EngineSystem {
public:
    /// The engine's assets, made on first use: the progress asset as shipped in
    /// data/progress.json, and empty sound slots until FillSounds runs.
    static GameAssets& Of(Engine& engine);

    const std::shared_ptr<DataManager>& Progress() const { return progress_; }
    const std::shared_ptr<SoundAssetsManager>& Sounds() const { return sounds_; }
    /// The car's stunt sounds, filled with the eleven slots.
    const std::shared_ptr<StuntSounds>& StuntSoundClips() const { return stuntSounds_; }

private:
    std::shared_ptr<DataManager> progress_;
    std::shared_ptr<SoundAssetsManager> sounds_ = std::make_shared<SoundAssetsManager>();
    std::shared_ptr<StuntSounds> stuntSounds_ = std::make_shared<StuntSounds>();
};

/// Resets the engine's progress asset to a fresh player's values (`--reset-progress`, the
/// developer inspector). Stored settings are left as they are.
void ResetProgressAsset(Engine& engine);

}  // namespace stuntway::game
