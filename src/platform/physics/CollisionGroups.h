#pragma once
// Broadphase groups of the world's objects. Static and trigger objects never meet each other
// (a trigger lying on the track would otherwise run the narrow phase against the whole track
// mesh every step); queries carry their own group so every object can be hit by a ray.
namespace stuntway::collision_groups {

inline constexpr int kStatic = 1;
inline constexpr int kDynamic = 2;
inline constexpr int kKinematic = 4;
inline constexpr int kTrigger = 8;
inline constexpr int kQuery = 16;
/// Colliders that stop rays but no body: scenery that only sight can reach.
inline constexpr int kSightOnly = 32;

inline constexpr int kStaticMask = kDynamic | kQuery;
inline constexpr int kDynamicMask = kStatic | kDynamic | kKinematic | kTrigger | kQuery;
inline constexpr int kKinematicMask = kDynamic | kTrigger | kQuery;
inline constexpr int kTriggerMask = kDynamic | kKinematic | kQuery;
inline constexpr int kSightOnlyMask = kQuery;

}  // namespace stuntway::collision_groups
