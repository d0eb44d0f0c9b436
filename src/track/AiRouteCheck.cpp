/*
 * Turns the track's solid boxes into a navigation surface and searches it for a way between the AI
 * car's start and destination. An empty result means a complete path or no route to check.
 */
#include "track/AiRouteCheck.h"

#include <glm/gtc/matrix_transform.hpp>
#include <spdlog/fmt/fmt.h>

#include "platform/nav/NavMesh.h"

namespace stuntway::game {

// The climb has to stay below the height of the rails, or the surface could step onto them.
NavBuildSettings AiSurfaceSettings() {
    // Rails stand 0.7 m above the road and stop the surface; a car keeps 1.2 m from them.
    return NavBuildSettings{.agentHeight = 2.0f, .agentRadius = 1.2f, .agentClimb = 0.4f, .maxSlope = 35.0f};
}

std::unique_ptr<NavMesh> BuildLevelSurface(const TrackLayout& layout) {
    NavGeometry geometry;
    for (const Solid& solid : layout.solids) {
        // The rotation acts first and the move second, so each box turns about its own centre.
        const glm::mat4 transform =
            glm::translate(glm::mat4(1.0f), solid.box.center) * glm::mat4_cast(solid.box.rotation);
        geometry.AddBox(transform, solid.box.halfExtents);
    }
    return NavMesh::Build(geometry, AiSurfaceSettings());
}

std::vector<LevelFileError> CheckAiRoute(const LoadedLevel& level) {
    // A route that could not be placed is unset in the layout and has had its error from
    // PlaceAiRoute, so it is not reported again.
    if (!level.layout.ai || !level.definition.ai) return {};
    const AiRoute& route = *level.layout.ai;
    const AiRouteSpec& places = *level.definition.ai;
    auto surface = BuildLevelSurface(level.layout);
    if (!surface) return {{level.file, -1, "", "the track gives the AI car no walkable surface"}};
    const auto path = surface->FindPath(route.start.position, route.destination.position);
    // A path may exist and still stop short, so both tests are needed.
    if (path && path->complete) return {};
    const float reached = path ? path->Length() : 0.0f;
    return {{level.file, -1, "",
             fmt::format("the \"ai\" destination at {} m cannot be reached from its start at {} m over the "
                         "walkable surface (the way ends after {:.0f} m); move it before the first gap, jump or "
                         "breakable floor after the start",
                         places.destination.along, places.start.along, reached)}};
}

}  // namespace stuntway::game
