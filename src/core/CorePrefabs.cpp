/*
 * Registers the prefab that puts a SaveManager on a root object.
 */
#include "core/CorePrefabs.h"

#include "core/GameAssets.h"
#include "core/SaveManager.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

void RegisterCorePrefabs(Engine& engine) {
    auto progress = GameAssets::Of(engine).Progress();
    // The captured shared pointer gives each instance the same progress asset and keeps it alive.
    engine.Prefabs().Register(std::string(SaveManager::kPrefabName), [progress](SceneObject& root) {
        root.AddComponent<SaveManager>().database = progress;
    });
}

}  // namespace stuntway::game
