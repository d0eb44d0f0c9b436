/*
 * Points the game manager's spawn position at a scene object, then deactivates its own object.
 * Without a manager it stays active, so a later entry can still count.
 */
#include "track/CheckPoint.h"

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

void CheckPoint::OnTriggerEnter(Collider&) {
    if (!GameManager::Instance) {
        Log().error("CheckPoint '{}': no game manager in the scene", Name());
        return;
    }
    SceneObject& self = Object();
    SceneObject* respawn = self.ChildCount() > 0 ? self.Child(0) : &self;
    GameManager::Instance->spawnPosition = respawn;
    self.SetActive(false);
}

}  // namespace stuntway::game
