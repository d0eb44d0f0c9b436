#pragma once
// What a collision-stay call receives. Valid only during the call.
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

class Collider;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Points out of the other collider's surface, towards the receiver.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Negative while the two overlap.
    float separation = 0.0f;
};

struct Collision {
    /// The collider touched by the receiver.
    Collider* collider = nullptr;
    /// The other collider's body; nullptr for static colliders.
    Rigidbody* body = nullptr;
    std::vector<ContactPoint> contacts;
    /// The first contact's normal.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// The receiver's velocity minus the other's, at their centres of mass.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace stuntway
