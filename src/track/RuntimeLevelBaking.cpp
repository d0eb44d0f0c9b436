/*
 * Keeps the first component created as the shared instance and builds the navigation surface if
 * assigned.
 */
#include "track/RuntimeLevelBaking.h"

#include "platform/nav/NavSurface.h"

namespace stuntway::game {

void RuntimeLevelBaking::OnCreate() {
    if (!instance) instance = Self<RuntimeLevelBaking>();
}

void RuntimeLevelBaking::OnFirstFrame() {
    if (GameNavMeshSurfaces) GameNavMeshSurfaces->Build();
}

}  // namespace stuntway::game
