/*
 * LoadNextScene returns at once; the wait and the scene change happen in the routine it starts on
 * this component.
 */
#include "core/LoadScene.h"

#include "platform/engine/Engine.h"

namespace stuntway::game {

void LoadScene::LoadNextScene() {
    StartRoutine(LoadLater());
}

Routine LoadScene::LoadLater() {
    co_await Seconds(kDelaySeconds);
    Engine::Current().Scenes().LoadScene(kTargetBuildIndex);
}

}  // namespace stuntway::game
