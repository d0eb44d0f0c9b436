#pragma once
// The prefabs the core looks up by name, in their smallest working form: a save store on the
// given progress asset, a loading screen whose first child is its panel with a bar, and the
// save-failure notice whose first child is its banner with the text.
#include <memory>

#include "core/DataManager.h"
#include "core/LoadingScreen.h"
#include "core/SaveFailureNotice.h"
#include "core/SaveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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
    engine.Prefabs().Register(std::string(SaveFailureNotice::kPrefabName), [](SceneObject& root) {
        auto& notice = root.AddComponent<SaveFailureNotice>();
        SceneObject& banner = SceneObject::Create("Banner", &root);
        banner.SetActive(false);
        notice.message = &SceneObject::Create("Message", &banner).AddComponent<Text>();
    });
}

}  // namespace stuntway::game::test
