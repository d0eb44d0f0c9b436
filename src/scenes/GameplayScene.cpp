#include "scenes/GameplayScene.h"

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "scenes/ScaffoldScreen.h"

namespace stuntway::game {

void BuildGameplayScene(Scene&) {
    const GameAssets& assets = GameAssets::Of(Engine::Current());
    SceneObject& hub = SceneObject::Create("Game Manager");
    auto& manager = hub.AddComponent<GameManager>();
    manager.database = assets.Progress();
    manager.soundAssets = assets.Sounds();
    hub.AddComponent<TimeManager>();
    Ref<GameManager> self = &manager;
    BuildScaffoldScreen("Gameplay", {
                                        {"Modes", [self] { if (self) self->ModesBtnFun(); }},
                                        {"Garage", [self] { if (self) self->GarageBtnFun(); }},
                                        {"Home", [self] { if (self) self->HomeBtnFun(); }},
                                    });
}

}  // namespace stuntway::game
