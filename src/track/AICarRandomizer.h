#pragma once
// Picks the level's AI car at random and places it. Present mode: one on each level object, whose
// own cars stand ready in the level. The other two modes: one on the level manager's object, whose
// shared cars are moved under the level's holder at its AI start.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "track/AiCarChooser.h"

namespace stuntway::game {

class AICarRandomizer : public Component, public AiCarChooser {
public:
    AICarRandomizer();

    std::vector<Ref<SceneObject>> aiCars;
    std::vector<Ref<SceneObject>> retroAICars;
    std::vector<Ref<SceneObject>> futureAICars;

    void SetRandomModernAICar() override;
    void setRetroAICar(SceneObject& level) override;
    void setFutureAICar(SceneObject& level) override;

    /// Starts the draws anew from `seed`.
    void Reseed(std::uint32_t seed) { random_.seed(seed); }

private:
    // Uniform over the indices of a list of `count`; an empty list is a set-up fault.
    std::optional<std::size_t> Draw(std::size_t count, const char* list);
    void PlaceSharedCar(const std::vector<Ref<SceneObject>>& cars, SceneObject& level, bool future);

    std::mt19937 random_;
};

}  // namespace stuntway::game
