#include "track/RuntimeLevelBaking.h"

#include "platform/nav/NavSurface.h"

namespace stuntway::game {

void RuntimeLevelBaking::OnCreate() {
    if (!instance) instance = Self<RuntimeLevelBaking>();
}

void RuntimeLevelBaking::OnFirstFrame() {
    // Off the main thread: the build would hold the level's first frame; the intro and the
    // countdown leave ample time before an AI car needs the surface.
    if (GameNavMeshSurfaces) GameNavMeshSurfaces->BuildInBackground();
}

}  // namespace stuntway::game
