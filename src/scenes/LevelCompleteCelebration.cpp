/*
 * Builds the celebration in one pass: dark star slots with hidden lit stars over them, the car's
 * portrait and a confetti burst. The visible pieces hang under the panel, while the component that
 * refers to the lit stars and the confetti sits on the root. That component has to be made first,
 * because the star and confetti builders write into it.
 */
#include "scenes/LevelCompleteCelebration.h"

#include <algorithm>
#include <memory>

#include <spdlog/fmt/fmt.h>

#include "hud/ResultCelebration.h"
#include "platform/ui/RawImage.h"
#include "scenes/CarPortrait.h"
#include "scenes/UiKit.h"
#include "track/CarCatalog.h"

namespace stuntway::game {

namespace {

using ui::Place;

// The left column of the panel, where the stars and the car stand.
constexpr float kColumnCentre = 320.0f;

// An unknown number falls back to the first car of the catalogue, so null comes back only when the
// catalogue is empty. The pointer leads into the catalogue's own list, not to a copy.
const CarLook* LookOf(int carNumber) {
    const std::vector<CarSpec>& cars = ShippedCars().cars;
    const auto found = std::find_if(cars.begin(), cars.end(),
                                    [carNumber](const CarSpec& car) { return car.number == carNumber; });
    if (found != cars.end()) return &found->look;
    return cars.empty() ? nullptr : &cars.front().look;
}

void BuildStars(SceneObject& panel, ThemeId theme, ResultCelebration& celebration) {
    const ColorTheme& colors = ui::Theme(theme);
    for (int i = 0; i < kMostStars; ++i) {
        // The middle star stands larger and higher, as on a podium.
        const bool middle = i == 1;
        const float size = middle ? 170.0f : 130.0f;
        // Half the size is taken off so that each star is centred on its spot. For the first three
        // stars the centres are 155, 320 and 485 across, giving left edges of 90, 235 and 420 and
        // a gap of 15 between neighbours.
        const Place place{.anchor = {0.0f, 0.0f},
                          .size = {size, size},
                          .offset = {kColumnCentre - size * 0.5f + 165.0f * static_cast<float>(i - 1),
                                     middle ? 160.0f : 190.0f}};
        SceneObject& slot = ui::MakeRect(fmt::format("Star Slot {}", i + 1), panel, place);
        ui::AddImage(slot, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), sprite_names::kStar, theme).raycastTarget =
            false;
        // Centred in its slot at the same size, the lit star covers the dark one exactly; a star
        // left inactive shows as a dark outline.
        SceneObject& lit = ui::MakeRect("Lit Star", slot, {.anchor = {0.5f, 0.5f}, .size = {size, size}});
        ui::AddImage(lit, colors.accent, sprite_names::kStar, theme).raycastTarget = false;
        lit.SetActive(false);
        celebration.litStars[static_cast<std::size_t>(i)] = &lit;
    }
}

void BuildCar(SceneObject& panel, int carNumber) {
    const CarLook* look = LookOf(carNumber);
    if (!look) return;
    auto& portrait =
        ui::MakeRect(
            "Car Portrait", panel,
            {.anchor = {0.0f, 0.0f}, .size = {504.0f, 280.0f}, .offset = {kColumnCentre - 252.0f, 350.0f}})
            .AddComponent<RawImage>();
    // The portrait is drawn once, here, from the look found above.
    portrait.texture = std::make_shared<Texture>(DrawCarPortrait(*look), TextureSettings{}, "car portrait");
    portrait.raycastTarget = false;
}

void BuildConfetti(SceneObject& panel, ResultCelebration& celebration) {
    ParticleSettings settings = ParticleSettings::FromPreset(ParticlePreset::Confetti);
    settings.spreadDegrees = 80.0f;
    settings.speed = 7.0f;
    settings.emissionRate = 70.0f;
    settings.startSize = 0.16f;
    settings.endSize = 0.12f;
    // From the panel's top edge, bursting out and falling over it.
    celebration.confetti =
        &ui::MakeBurst("Confetti", panel, {.anchor = {0.5f, 0.0f}, .size = {10.0f, 10.0f}}, {}, settings);
}

}  // namespace

void BuildLevelCompleteCelebration(SceneObject& root, SceneObject& panel, ThemeId theme, int carNumber) {
    auto& celebration = root.AddComponent<ResultCelebration>();
    BuildStars(panel, theme, celebration);
    BuildCar(panel, carNumber);
    BuildConfetti(panel, celebration);
}

}  // namespace stuntway::game
