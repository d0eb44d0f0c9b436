#include "platform/nav/NavSurface.h"

#include <chrono>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace stuntway {
namespace {

// A collider on or below an object with a body moves with that body; a sight-only one is
// nothing to drive on.
bool IsStaticSolid(const Collider& collider) {
    return !collider.IsTrigger() && !collider.IsSightOnly() && collider.Object().GetComponentInParent<Rigidbody>() == nullptr;
}

glm::mat4 ShapeTransform(const Collider& collider) {
    return collider.Object().WorldMatrix() * glm::translate(glm::mat4(1.0f), collider.Center());
}

}  // namespace

NavGeometry NavSurface::GatherSceneGeometry() {
    NavGeometry geometry;
    for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
        if (IsStaticSolid(*box)) geometry.AddBox(ShapeTransform(*box), box->Size() * 0.5f);
    }
    for (MeshCollider* mesh : FindObjectsOfType<MeshCollider>()) {
        if (IsStaticSolid(*mesh)) geometry.AddMesh(ShapeTransform(*mesh), mesh->Vertices(), mesh->Indices());
    }
    return geometry;
}

bool NavSurface::Build() {
    const auto start = std::chrono::steady_clock::now();
    auto mesh = NavMesh::Build(GatherSceneGeometry(), settings, &report_);
    report_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!mesh) {
        Log().error("[nav] {}: no walkable surface: {}", Name(), report_.problem);
        return false;
    }
    mesh_ = std::move(mesh);
    Log().debug("[nav] {}: {} tiles, {} polygons in {:.1f} ms", Name(), report_.tilesBuilt, report_.polygons,
                report_.milliseconds);
    if (NavSystem* system = NavSystem::Find()) system->SetActiveSurface(*this);
    return true;
}

}  // namespace stuntway
