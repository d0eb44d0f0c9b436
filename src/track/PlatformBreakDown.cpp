#include "track/PlatformBreakDown.h"

#include "platform/engine/GameTrace.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/AudioManager.h"
#include "services/SoundAssetsManager.h"
#include "track/PlatformObj.h"

namespace stuntway::game {

namespace {
constexpr float kUpwardsModifier = 5.0f;

std::string_view ItemName(ItemType type) {
    switch (type) {
        case ItemType::Glass:
            return "Glass";
        case ItemType::Plastic:
            return "Plastic";
        case ItemType::None:
            break;
    }
    return "None";
}

}  // namespace

void PlatformBreakDown::playBreakSound() {
    // The clip table is scene data the audio player may lack (a run straight into a level).
    if (itemType != ItemType::Glass || !AudioManager::Instance || !AudioManager::Instance->soundClips) return;
    AudioManager::Instance->PlaySFX(AudioManager::Instance->soundClips->mirrorBreak);
}

void PlatformBreakDown::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    triggerEnter.Invoke();
    const glm::vec3 centre = Object().Position() + forcePointModifier;
    int released = 0;
    for (const Ref<Rigidbody>& piece : pieces) {
        if (!piece || !piece->Object().ActiveInHierarchy()) continue;
        if (piece->IsKinematic()) ++released;
        piece->SetKinematic(false);
        // Scaled by mass, so pieces at the same distance fly off at the same speed.
        piece->AddExplosionForce(explosiveForce * piece->Mass(), centre, explosiveRadius, kUpwardsModifier,
                                 ForceMode::Impulse);
        if (auto* obj = piece->Object().GetComponent<PlatformObj>()) obj->TimeToDestroy();
    }
    // A car that drives over the loose pieces again bursts them again; the platform broke once.
    if (released > 0) TraceEvent("PlatformBreak", {ItemName(itemType), released});
}

}  // namespace stuntway::game
