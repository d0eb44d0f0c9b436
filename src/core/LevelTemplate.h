#pragma once
// The scene objects of one mode: its environment root, and per level index the level's root
// object and the player's start point. The objects belong to the gameplay scene.
#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

struct LevelTemplate {
    std::string name;  ///< label for the inspector only
    GameSetting gameSetting = GameSetting::present;
    Ref<SceneObject> settingObject;
    std::vector<Ref<SceneObject>> LevelStartingPositon;
    std::vector<Ref<SceneObject>> levelObjects;
};

}  // namespace stuntway::game
