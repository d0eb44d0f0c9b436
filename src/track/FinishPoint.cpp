/*
 * Runs the win sequence when the player enters: scene listeners first, then the sound, then the
 * delayed completion routine. Its own collider's enabled state serves as the latch, so no separate
 * flag is kept.
 */
#include "track/FinishPoint.h"

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"

namespace stuntway::game {

void FinishPoint::OnTriggerEnter(Collider& other) {
    Collider* own = Object().GetComponent<Collider>();
    // Several of the car's colliders can arrive in one step; a finish switched off is done.
    if (!other.Object().CompareTag("Player") || (own && !own->Enabled())) return;
    if (!GameManager::Instance) {
        Log().error("FinishPoint '{}': no game manager in the scene", Name());
        return;
    }
    onLevelComplete.Invoke();
    // Sound is optional: without an audio manager or sound assets the level still completes.
    if (AudioManager::Instance && GameManager::Instance->soundAssets) {
        AudioManager::Instance->PlaySFX(GameManager::Instance->soundAssets->levelCompleteEffects);
    }
    StartRoutine(GameManager::LevelCompleteActionCall(executionDelay));
    if (own) own->SetEnabled(false);
}

}  // namespace stuntway::game
