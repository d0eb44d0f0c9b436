#pragma once
// Tiling textures drawn from noise, stripes and grids for the low-poly world. Each repeats
// seamlessly; the same arguments always give the same pixels.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace stuntway {

class ProceduralTextures {
public:
    /// Asphalt with a dashed centre line and solid edge lines, u across the road (one tile is
    /// one road width), v along it. `lanes` lanes get lanes-1 dashed dividers.
    static std::shared_ptr<Texture> Asphalt(int lanes = 2, glm::vec3 lineColor = {0.95f, 0.95f, 0.9f},
                                            std::uint32_t seed = 1, int size = 256);
    /// Orange-brown rust with darker pits and streaks.
    static std::shared_ptr<Texture> Rust(std::uint32_t seed = 2, int size = 128);
    /// A glowing grid on near-black (also a good emission map).
    static std::shared_ptr<Texture> NeonGrid(glm::vec3 lineColor = {0.1f, 0.9f, 1.0f}, int cells = 4, int size = 256);
    /// Stars on black for night skies (an equirectangular picture, twice as wide as high).
    static std::shared_ptr<Texture> Stars(float density = 0.004f, std::uint32_t seed = 3, int height = 512);
    /// A future sky: deep violet gradient, stars and a banded horizon glow (equirectangular).
    static std::shared_ptr<Texture> FutureSky(std::uint32_t seed = 4, int height = 512);
    /// Pale concrete with slab joints.
    static std::shared_ptr<Texture> Concrete(std::uint32_t seed = 5, int size = 128);
    /// A building front: wall with a grid of windows, some lit, `windows` floors by `windows`
    /// bays a tile.
    static std::shared_ptr<Texture> Facade(glm::vec3 wall, glm::vec3 glass, std::uint32_t seed = 8, int size = 128,
                                           int windows = 2);
    /// Riveted metal panels.
    static std::shared_ptr<Texture> MetalPanels(glm::vec3 tint = {0.6f, 0.63f, 0.66f}, int size = 128);
    /// Arrows of `a` on `b` pointing towards +v, `count` a tile (warning paint on ramps and jumps).
    static std::shared_ptr<Texture> Chevrons(glm::vec3 a, glm::vec3 b, int count = 2, int size = 64);
    /// Alternating stripes along v (kerbs, barriers): `count` pairs per tile.
    static std::shared_ptr<Texture> Stripes(glm::vec3 a, glm::vec3 b, int count = 2, int size = 64);
};

}  // namespace stuntway
