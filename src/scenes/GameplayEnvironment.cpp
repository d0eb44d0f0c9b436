/*
 * Lays out one mode's surroundings on a grid around all of its tracks. The tracks' bounds set the
 * area, and thinned racing-line points plus camera viewpoints become the places to avoid. Each
 * grid cell gets at most one prop, whose meshes are collected by material and merged at the end
 * into one object per material. The random generator is seeded from the mode, so the same tracks
 * give the same layout on each run of a build.
 */
#include "scenes/GameplayEnvironment.h"

#include <algorithm>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <spdlog/fmt/fmt.h>

#include "platform/engine/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameplayArt.h"
#include "track/CarCatalog.h"

namespace stuntway::game {
namespace {

// Each square cell of this side length offers one place for a prop; a smaller cell makes the
// scenery denser and raises the cost of the build.
constexpr float kCell = 40.0f;
constexpr float kMargin = 260.0f;
/// Scenery keeps this far (horizontally) from every racing-line point.
constexpr float kClearance = 24.0f;

/// Meshes of one material, merged into one draw at the end.
struct Batch {
    std::vector<MeshPart> parts;
    // The yaw is in radians. A vertex is scaled first, then turned, then moved, so the scale
    // follows the mesh's own axes and never shifts its place.
    void Add(const std::shared_ptr<Mesh>& mesh, glm::vec3 at, float yaw = 0.0f,
             glm::vec3 scale = glm::vec3(1.0f)) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
        parts.push_back({mesh, glm::scale(m, scale)});
    }
};

struct Batches {
    Batch props;
    Batch boulders;
    Batch accent;
    Batch dark;
};

// Measures to the prop's centre, not its edge. The widest city block is 24 by 24, so its corner
// reaches about 17 from the centre and still leaves about 7 to the nearest listed point. A larger
// prop needs a larger clearance. An empty list blocks nothing.
bool NearTrack(glm::vec2 at, const std::vector<glm::vec2>& line) {
    for (const glm::vec2 point : line) {
        if (glm::distance(point, at) < kClearance) return true;
    }
    return false;
}

// One draw picks the kind: below 0.45 a city block, up to 0.8 a tree, otherwise a boulder.
void AddPresentProp(std::mt19937& random, glm::vec3 at, float yaw, Batches& out) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float pick = unit(random);
    if (pick < 0.45f) {
        const glm::vec3 size{12.0f + 12.0f * unit(random), 15.0f + 45.0f * unit(random),
                             12.0f + 12.0f * unit(random)};
        // Boxes are centred on their origin, so they are raised by half their height to stand on
        // the ground.
        out.props.Add(MeshBuilder::Box(size), at + glm::vec3(0.0f, size.y / 2.0f, 0.0f), yaw);
    } else if (pick < 0.8f) {
        const float height = 6.0f + 6.0f * unit(random);
        // The crown starts at 0.3 of the height and the trunk ends at 0.4, so they overlap. A tree
        // 10 high has a trunk up to 4 and a crown from 3 to 10.
        out.dark.Add(MeshBuilder::Cylinder(0.5f, height * 0.4f, 6), at);
        out.accent.Add(MeshBuilder::Cone(3.0f, 0.0f, height * 0.7f, 7),
                       at + glm::vec3(0.0f, height * 0.3f, 0.0f));
    } else {
        const float size = 2.0f + 4.0f * unit(random);
        out.boulders.Add(MeshBuilder::Sphere(size, 7, 5), at, yaw, {1.0f, 0.6f, 1.2f});
    }
}

void AddPostProp(std::mt19937& random, glm::vec3 at, float yaw, Batches& out) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float pick = unit(random);
    if (pick < 0.4f) {
        const glm::vec3 size{5.0f + 4.0f * unit(random), 25.0f + 45.0f * unit(random),
                             5.0f + 4.0f * unit(random)};
        // The tower takes up to 0.1 radians of extra turn that its band does not, so the two sit
        // slightly askew. The band stands half a unit out on each side.
        out.props.Add(MeshBuilder::Box(size), at + glm::vec3(0.0f, size.y / 2.0f, 0.0f),
                      yaw + 0.1f * unit(random));
        out.accent.Add(MeshBuilder::Box({size.x + 1.0f, 1.0f, size.z + 1.0f}),
                       at + glm::vec3(0.0f, size.y * 0.7f, 0.0f), yaw);
    } else if (pick < 0.8f) {
        // A wreck is two boxes: the lower fills 0 to 1.2 and the upper starts at 1.15, sunk in a
        // little so that no gap shows when it is turned.
        out.dark.Add(MeshBuilder::Box({2.0f, 1.2f, 4.5f}), at + glm::vec3(0.0f, 0.6f, 0.0f), yaw);
        out.dark.Add(MeshBuilder::Box({1.8f, 0.9f, 2.2f}), at + glm::vec3(0.0f, 1.6f, -0.3f), yaw + 0.3f);
    } else {
        const float size = 2.0f + 5.0f * unit(random);
        out.boulders.Add(MeshBuilder::Sphere(size, 6, 4), at, yaw, {1.2f, 0.5f, 1.0f});
    }
}

void AddFutureProp(std::mt19937& random, glm::vec3 at, float yaw, Batches& out) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (unit(random) < 0.6f) {
        const glm::vec3 size{8.0f + 8.0f * unit(random), 30.0f + 70.0f * unit(random),
                             8.0f + 8.0f * unit(random)};
        out.props.Add(MeshBuilder::Box(size), at + glm::vec3(0.0f, size.y / 2.0f, 0.0f), yaw);
        // The band is centred on the roof edge and stands out by 0.3 on each side, which keeps its
        // faces from coinciding with the tower's walls.
        out.accent.Add(MeshBuilder::Box({size.x + 0.6f, 0.8f, size.z + 0.6f}),
                       at + glm::vec3(0.0f, size.y, 0.0f), yaw);
    } else {
        const float height = 15.0f + 20.0f * unit(random);
        out.dark.Add(MeshBuilder::Cylinder(1.0f, height, 8), at);
        out.accent.Add(MeshBuilder::Sphere(2.0f, 8, 6), at + glm::vec3(0.0f, height, 0.0f));
    }
}

void AddBatch(SceneObject& root, const char* name, Batch& batch, const std::shared_ptr<Material>& material) {
    // A mode that placed nothing of this material gets no object at all.
    if (batch.parts.empty()) return;
    SceneObject& object = SceneObject::Create(name, &root);
    // Scenery spans the whole map in one mesh: drawing it into the shadow map as well would
    // double its vertex work for shadows that mostly fall outside the shadowed square.
    object.AddComponent<MeshRenderer>(MeshBuilder::Merge(batch.parts), material).SetCastsShadows(false);
}

}  // namespace

SceneObject& BuildModeEnvironment(GameSetting mode, const std::vector<const TrackLayout*>& tracks,
                                  const GameplayArt& art) {
    SceneObject& root = SceneObject::Create(fmt::format("Environment {}", ModeKey(mode)));
    root.SetActive(false);
    SceneObject& sun = SceneObject::Create("Sun", &root);
    sun.SetLocalEuler({50.0f, -35.0f, 0.0f});
    sun.AddComponent<Light>();

    // The area starts at 400 by 400 and can only grow, so even an empty track list gives usable
    // ground. In these pairs y holds the world's z.
    glm::vec2 low(-200.0f);
    glm::vec2 high(200.0f);
    std::vector<glm::vec2> line;
    for (const TrackLayout* track : tracks) {
        low = glm::min(low, glm::vec2(track->boundsMin.x, track->boundsMin.z));
        high = glm::max(high, glm::vec2(track->boundsMax.x, track->boundsMax.z));
        // Every third point is enough for the clearance test and cuts its cost, since the list is
        // searched for each prop that passes the chance test.
        for (std::size_t i = 0; i < track->racingLine.size(); i += 3) {
            line.emplace_back(track->racingLine[i].position.x, track->racingLine[i].position.z);
        }
        // Cameras film the track from beside it: no building may stand where one does.
        for (const glm::vec3& viewpoint : track->viewpoints) line.emplace_back(viewpoint.x, viewpoint.z);
    }
    low -= glm::vec2(kMargin);
    high += glm::vec2(kMargin);
    SceneObject& ground = SceneObject::Create("Ground", &root);
    ground.SetLocalPosition({(low.x + high.x) / 2.0f, 0.0f, (low.y + high.y) / 2.0f});
    // The ground reaches 400 beyond the scenery on each side. With no tracks the scenery area is
    // 920 across and the ground 1720.
    ground.AddComponent<MeshRenderer>(MeshBuilder::Plane(high - low + glm::vec2(800.0f)),
                                      art.Mode(mode).ground)
        .SetCastsShadows(false);

    std::mt19937 random(1000u + static_cast<unsigned>(mode));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Batches batches;
    for (float x = low.x; x < high.x; x += kCell) {
        for (float z = low.y; z < high.y; z += kCell) {
            // The place falls between 8 and 32 units into the cell, so props in neighbouring cells
            // have centres at least 16 apart.
            const glm::vec2 at{x + kCell * (0.2f + 0.6f * unit(random)),
                               z + kCell * (0.2f + 0.6f * unit(random))};
            const float yaw = unit(random) * 6.283f;
            // About 55 percent of the cells pass the chance test, and only those pay for the
            // search. Changing the number or order of draws here shifts the whole layout.
            if (unit(random) > 0.55f || NearTrack(at, line)) continue;
            const glm::vec3 base{at.x, 0.0f, at.y};
            switch (mode) {
                case GameSetting::present:
                    AddPresentProp(random, base, yaw, batches);
                    break;
                case GameSetting::PostApocalyptic:
                    AddPostProp(random, base, yaw, batches);
                    break;
                case GameSetting::future:
                    AddFutureProp(random, base, yaw, batches);
                    break;
            }
        }
    }
    const GameplayModeArt& modeArt = art.Mode(mode);
    AddBatch(root, "Side Props", batches.props, art.sidePropsMaterial);
    AddBatch(root, "Boulders", batches.boulders, art.boulderMaterial);
    AddBatch(root, "Scenery Accents", batches.accent, modeArt.accent);
    AddBatch(root, "Scenery Frames", batches.dark, modeArt.dark);
    return root;
}

}  // namespace stuntway::game
