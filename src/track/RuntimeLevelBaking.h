#pragma once
// Starts the build of the gameplay scene's walkable surface on its first frame (on a worker),
// from the level the level manager made live in its own first frame just before.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class NavAgent;
class NavSurface;
}  // namespace stuntway

namespace stuntway::game {

class CustomVehicleAI;

class RuntimeLevelBaking : public Component {
public:
    /// The first such component made.
    static inline Ref<RuntimeLevelBaking> instance;

    Ref<NavSurface> GameNavMeshSurfaces;
    /// Kept for the scene's wiring; no operation uses them.
    Ref<CustomVehicleAI> vehicleAI;
    Ref<NavAgent> vehicleAI_Agent;

    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace stuntway::game
