#pragma once
// The look of the gameplay scene, made in code once per run and shared by every load of the
// scene: the game manager's materials, textures and skies, the track's materials, and each
// mode's barriers and pillars.
#include <array>
#include <memory>

#include "core/GameSetting.h"
#include "scenes/GameplayTrackObjects.h"

namespace stuntway {
class Material;
class Texture;
struct SkyMaterial;
}  // namespace stuntway

namespace stuntway::game {

class GameManager;

struct GameplayModeArt {
    std::shared_ptr<Material> rail;     ///< the track's barriers in this mode's colours
    std::shared_ptr<Material> support;  ///< pillars under the raised road
    FinishCelebrationLook celebration;  ///< the finish arch's confetti, fireworks and flash
};

struct GameplayArt {
    // The game manager's shared materials and what it swaps into them per mode.
    std::shared_ptr<Material> trackMaterial;
    std::shared_ptr<Material> sidePropsMaterial;
    std::shared_ptr<Material> boulderMaterial;
    std::shared_ptr<Texture> presentTrack, postApocalypticTrack, futureTrack;
    std::shared_ptr<Texture> presentPropTexture, postPropTexture, futurePropTexture;
    std::shared_ptr<Texture> boulderDayTexture, boulderNightTexture;
    std::shared_ptr<SkyMaterial> skyMaterial, presentSky, presentNightSky, postApocalypticSky;
    std::shared_ptr<Texture> futureSky;

    GameplayTrackLook track;
    std::array<GameplayModeArt, 3> modes;
    std::shared_ptr<Material> carTrim;
    std::shared_ptr<Material> tyre;

    const GameplayModeArt& Mode(GameSetting mode) const { return modes[static_cast<std::size_t>(mode)]; }
    /// The track's look in `mode`: the shared track materials with the mode's barriers.
    GameplayTrackLook TrackIn(GameSetting mode) const;
    /// Hands the shared materials, textures and skies to the game manager.
    void Wire(GameManager& manager) const;
};

/// Made on first use; the materials live for the whole run, as the game manager expects.
const GameplayArt& SharedGameplayArt();

}  // namespace stuntway::game
