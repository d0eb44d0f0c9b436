#include "track/PlatformBreakDown.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "track/PlatformObj.h"

namespace stuntway::game {

namespace {
constexpr float kUpwardsModifier = 5.0f;
}

void PlatformBreakDown::playBreakSound() {
    // The clip table is scene data the audio player may lack (a run straight into a level).
    if (itemType != ItemType::Glass || !AudioManager::Instance || !AudioManager::Instance->soundClips) return;
    AudioManager::Instance->PlaySFX(AudioManager::Instance->soundClips->mirrorBreak);
}

void PlatformBreakDown::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    triggerEnter.Invoke();
    const glm::vec3 centre = Object().Position() + forcePointModifier;
    for (const Ref<Rigidbody>& piece : pieces) {
        if (!piece || !piece->Object().ActiveInHierarchy()) continue;
        piece->SetKinematic(false);
        // Scaled by mass, so pieces at the same distance fly off at the same speed.
        piece->AddExplosionForce(explosiveForce * piece->Mass(), centre, explosiveRadius, kUpwardsModifier,
                                 ForceMode::Impulse);
        if (auto* obj = piece->Object().GetComponent<PlatformObj>()) obj->TimeToDestroy();
    }
}

}  // namespace stuntway::game
