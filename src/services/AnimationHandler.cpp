/*
 * Passes the start call on to a RaceStartTarget, searched for on each call so that no reference to
 * a HUD is kept between scenes.
 */
#include "services/AnimationHandler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/RaceStartTarget.h"

namespace stuntway::game {

void AnimationHandler::StartMyGame() {
    if (auto* hud = FindObjectOfType<RaceStartTarget>()) {
        hud->startTheGame();
        return;
    }
    Log().warn("AnimationHandler::StartMyGame on '{}': no HUD in the scene to start the race", Name());
}

}  // namespace stuntway::game
