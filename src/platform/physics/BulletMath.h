#pragma once
// Conversions between glm (the engine's maths) and Bullet's float types.
#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace stuntway {

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// A rigid pose (no scale), the unit in which bodies and colliders are placed.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    btTransform ToBt() const { return stuntway::ToBt(position, rotation); }
    static Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
    /// Same place within a millimetre and the same orientation within a few hundredths of a degree.
    bool NearlyEquals(const Pose& other) const {
        const glm::vec3 d = position - other.position;
        return glm::dot(d, d) < 1e-6f && std::abs(glm::dot(rotation, other.rotation)) > 1.0f - 1e-7f;
    }
};

}  // namespace stuntway
