#pragma once
// A hash of where objects stand and how they are turned, bit for bit, for determinism tests:
// equal hashes mean the same floats, not merely close ones.
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"

namespace stuntway::testing {

inline std::uint64_t PoseHash(const std::vector<SceneObject*>& objects) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the raw bits
    for (const SceneObject* o : objects) {
        const glm::vec3 p = o->Position();
        const glm::quat q = o->Rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace stuntway::testing
