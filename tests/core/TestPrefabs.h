#pragma once
// The two prefabs the core looks up by name, in their smallest working form: a save store on the
// given progress asset, and a loading screen whose first child is its panel with a bar.
#include <memory>

#include "core/DataManager.h"
#include "core/LoadingScreen.h"
#include "core/SaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace stuntway::game::test {

inline void RegisterCorePrefabs(Engine& engine, std::shared_ptr<DataManager> progress) {
    engine.Prefabs().Register(std::string(SaveManager::kPrefabName), [progress](SceneObject& root) {
        root.AddComponent<SaveManager>().database = progress;
    });
    engine.Prefabs().Register(std::string(LoadingScreen::kPrefabName), [](SceneObject& root) {
        auto& screen = root.AddComponent<LoadingScreen>();
        SceneObject& panel = SceneObject::Create("Loading Panel", &root);
        panel.SetActive(false);
        screen.loadingImage = &SceneObject::Create("Bar", &panel).AddComponent<Image>();
    });
}

}  // namespace stuntway::game::test
