/*
 * Polls five function keys each frame while the static flag is on, and turns each press into a
 * game event or a direct HUD call.
 */
#include "scenes/DevResultKeys.h"

#include "core/GameManager.h"
#include "hud/UiManager.h"
#include "platform/engine/Input.h"

namespace stuntway::game {

void DevResultKeys::OnFrame() {
    if (!enabled) return;
    const Input& in = Input::Main();
    if (in.Pressed(Key::F5)) GameManager::LevelCompleteEvent.Raise();
    if (in.Pressed(Key::F6)) GameManager::PlayerLifeOverEvent.Raise();
    if (in.Pressed(Key::F7)) GameManager::TimeOverEvent.Raise();
    // With no HUD instance the key does nothing.
    if (in.Pressed(Key::F8))
        if (UiManager* hud = UiManager::Instance.Get()) hud->HealthOverLevelFail();
    if (in.Pressed(Key::F9)) GameManager::GameOverEvent.Raise();
}

}  // namespace stuntway::game
