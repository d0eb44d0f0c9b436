#pragma once
// Deterministic value noise for procedural textures: the same seed gives the same picture on
// every machine.
#include <cstdint>

#include <glm/glm.hpp>

namespace stuntway {

class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : seed_(seed) {}
    /// A hash of a lattice point, 0..1.
    float Hash(int x, int y) const;
    /// Smooth value noise, 0..1, with a lattice period of `period` cells (tiles seamlessly).
    float Value(glm::vec2 p, int period) const;
    /// Fractal sum of `octaves` of value noise, 0..1, tiling with `period` at the base octave.
    float Fbm(glm::vec2 p, int period, int octaves = 4) const;

private:
    std::uint32_t seed_;
};

}  // namespace stuntway
