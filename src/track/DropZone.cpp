/*
 * An entry by the player sets a latch, reads the life count in the game manager and starts one of
 * two delayed routines; a timer later clears the latch.
 */
#include "track/DropZone.h"

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace stuntway::game {

void DropZone::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag("Player") && !triggerEnter) {
        if (!GameManager::Instance) {
            Log().error("DropZone '{}': no game manager in the scene", Name());
            return;
        }
        triggerEnter = true;
        GameManager& manager = *GameManager::Instance;
        // With 1 life left, the fall lowers it to 0 and takes the dropped path; the next fall, at
        // 0, takes the life-over path.
        if (manager.PlayerLife() < 1) {
            StartRoutine(GameManager::PlayerLifeOverActionCall(executionDelay));
        } else {
            manager.SetPlayerLife(manager.PlayerLife() - 1);
            StartRoutine(GameManager::PlayerDropedActionCall(executionDelay));
        }
    }
    CallAfter(0.2f, [this] { TriggerReset(); });
}

}  // namespace stuntway::game
