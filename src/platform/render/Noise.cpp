/*
 * Hashes integer lattice points with a seed, blends the four around a position into smooth noise,
 * and sums octaves of that at doubling frequency.
 */
#include "platform/render/Noise.h"

namespace stuntway {

float Noise::Hash(int x, int y) const {
    // Unsigned arithmetic wraps, so negative coordinates and overflow are well defined.
    std::uint32_t h = seed_ * 0x9e3779b9u ^ static_cast<std::uint32_t>(x) * 0x85ebca6bu ^ static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so both 0 and 1 can occur.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float Noise::Value(glm::vec2 p, int period) const {
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    // The weight has zero slope at both cell edges, which hides the grid; 0.25 becomes 0.15625.
    const glm::vec2 u = f * f * (3.0f - 2.0f * f);
    auto at = [&](int dx, int dy) {
        int x = static_cast<int>(cell.x) + dx;
        int y = static_cast<int>(cell.y) + dy;
        if (period > 0) {
            // The second modulo handles negatives: -1 with period 4 gives 3.
            x = ((x % period) + period) % period;
            y = ((y % period) + period) % period;
        }
        return Hash(x, y);
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), u.x), glm::mix(at(0, 1), at(1, 1), u.x), u.y);
}

float Noise::Fbm(glm::vec2 p, int period, int octaves) const {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(p, period) * amplitude;
        total += amplitude;
        p *= 2.0f;
        // The period doubles along with p, so every octave repeats over the same input distance.
        period *= 2;
        amplitude *= 0.5f;
    }
    // Four octaves total 0.9375, and dividing restores 0..1. `octaves` must be at least 1.
    return sum / total;
}

}  // namespace stuntway
