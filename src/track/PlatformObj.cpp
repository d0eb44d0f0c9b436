/*
 * Lets a burst piece fall through solid track by turning its box collider, looked up on the first
 * frame, into a trigger.
 */
#include "track/PlatformObj.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"

namespace stuntway::game {

void PlatformObj::OnFirstFrame() {
    myCollider = Object().GetComponent<BoxCollider>();
}

void PlatformObj::TimeToDestroy() {
    if (myCollider) myCollider->SetTrigger(true);
    CallAfter(2.0f, [this] { HideMyself(); });
}

void PlatformObj::HideMyself() {
    Object().SetActive(false);
}

}  // namespace stuntway::game
