/*
 * Creates the engine's GameAssets system on first request, loading its progress asset, and returns
 * the same one afterwards.
 */
#include "core/GameAssets.h"

#include "core/ContentFolder.h"
#include "core/ProgressAssetFile.h"
#include "platform/engine/Log.h"

namespace stuntway::game {

GameAssets& GameAssets::Of(Engine& engine) {
    if (auto* existing = engine.GetSystem<GameAssets>()) return *existing;
    auto& assets = engine.AddSystem<GameAssets>();
    assets.progress_ = std::make_shared<DataManager>(LoadProgressAsset(ContentFolder() / "progress.json"));
    return assets;
}

void ResetProgressAsset(Engine& engine) {
    // Changes the object in place; a new one would leave earlier holders with the old values.
    GameAssets::Of(engine).Progress()->ResetGameData();
    Log().info("progress asset reset to a fresh player's values");
}

}  // namespace stuntway::game
