#pragma once
// Queries on the running engine's physics world, for game code.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace stuntway {

class Physics {
public:
    /// The closest collider along the ray within `maxDistance`. Triggers are skipped unless
    /// asked for; only objects whose layer bit is in `layerMask` are hit.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                        bool includeTriggers = false, std::uint32_t layerMask = kAllLayers);
    static glm::vec3 Gravity();
    static void SetGravity(glm::vec3 gravity);
};

}  // namespace stuntway
