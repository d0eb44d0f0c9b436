/*
 * Reacts only to a collider tagged Player: traces the pickup, starts the optional effect, then
 * switches its own object off.
 */
#include "track/SpeicalPickups.h"

#include "platform/engine/GameTrace.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace stuntway::game {

void SpeicalPickups::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    TraceEvent("Pickup");
    if (endingParticle) endingParticle->Play();
    Object().SetActive(false);
}

}  // namespace stuntway::game
