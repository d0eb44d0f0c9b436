/*
 * Draws an index from one of three car lists, then either shows that car where it stands or moves
 * a shared one to the level's AI start. All the draws advance one generator, so their order
 * affects which cars come up.
 */
#include "track/AICarRandomizer.h"

#include "platform/engine/Log.h"
#include "platform/engine/RunSeed.h"
#include "platform/engine/SceneObject.h"
#include "track/CustomVehicleAI.h"
#include "track/MyReferences.h"

namespace stuntway::game {

AICarRandomizer::AICarRandomizer() : random_(RunSeed()) {}

std::optional<std::size_t> AICarRandomizer::Draw(std::size_t count, const char* list) {
    if (count == 0) {
        Log().error("[ai] {}: the list {} has no cars to choose from", Name(), list);
        return std::nullopt;
    }
    // Both bounds are inclusive: three cars give 0 to 2. With a count of 0 the unsigned upper
    // bound would wrap round, hence the early return.
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    const std::size_t k = pick(random_);
    // At error level, as the game has always written it; tools that read the log expect it.
    Log().error("[ai] AI car {}", k);
    return k;
}

void AICarRandomizer::SetRandomModernAICar() {
    const auto k = Draw(aiCars.size(), "aiCars");
    if (!k) return;
    // An empty entry is not drawn again; the level then shows no car from this list.
    if (SceneObject* car = aiCars[*k].Get()) car->SetActive(true);
}

void AICarRandomizer::setRetroAICar(SceneObject& level) { PlaceSharedCar(retroAICars, level, false); }

void AICarRandomizer::setFutureAICar(SceneObject& level) { PlaceSharedCar(futureAICars, level, true); }

void AICarRandomizer::PlaceSharedCar(const std::vector<Ref<SceneObject>>& cars, SceneObject& level, bool future) {
    const auto k = Draw(cars.size(), future ? "futureAICars" : "retroAICars");
    if (!k) return;
    auto* refs = level.GetComponent<MyReferences>();
    if (!refs || !refs->AI) return;
    SceneObject* car = cars[*k].Get();
    SceneObject* spawn = refs->aiSpawnPoint.Get();
    // Everything needed is checked before the car is touched, so a failed set-up leaves it as it
    // was.
    if (!car || !spawn) return;
    car->SetParent(nullptr);
    car->SetParent(refs->AI.Get());
    glm::vec3 position = spawn->Position();
    if (future && car->CompareTag(CustomVehicleAI::kTukTukTag)) position += glm::vec3(0.0f, CustomVehicleAI::kTukTukLift, 0.0f);
    // Set after the change of parent, so the spawn pose has the last word.
    car->SetPosition(position);
    car->SetRotation(spawn->Rotation());
    car->SetLocalScale(glm::vec3(1.0f));
    if (auto* driver = car->GetComponent<CustomVehicleAI>()) driver->destination = refs->destination;
    // Comes last, so a car that was hidden wakes already placed and with its destination.
    car->SetActive(true);
}

}  // namespace stuntway::game
