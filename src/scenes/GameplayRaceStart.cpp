/*
 * On the first frame, does the HUD's start work itself when a game manager exists but no LevelHud
 * does; otherwise it does nothing.
 */
#include "scenes/GameplayRaceStart.h"

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "track/CustomVehicleAI.h"
#include "track/LevelHud.h"

namespace stuntway::game {

void GameplayRaceStart::OnFirstFrame() {
    if (FindObjectOfType<LevelHud>() || !GameManager::Instance) return;
    CustomVehicleAI::StartActiveCar();
    StartRoutine(GameManager::GameStartActionCall(0.1f));
    GameManager::Instance->RunLevelTime();
}

}  // namespace stuntway::game
