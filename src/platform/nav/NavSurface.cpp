#include "platform/nav/NavSurface.h"

#include <chrono>
#include <memory>
#include <utility>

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

// The centre offset is applied first, so it turns and scales with the object.
glm::mat4 ShapeTransform(const Collider& collider) {
    return collider.Object().WorldMatrix() * glm::translate(glm::mat4(1.0f), collider.Center());
}

}  // namespace

NavGeometry NavSurface::GatherSceneGeometry() {
    NavGeometry geometry;
    for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
        // Size is the full edge length and AddBox wants half: an edge of 4 passes 2.
        if (IsStaticSolid(*box)) geometry.AddBox(ShapeTransform(*box), box->Size() * 0.5f);
    }
    for (MeshCollider* mesh : FindObjectsOfType<MeshCollider>()) {
        if (IsStaticSolid(*mesh)) geometry.AddMesh(ShapeTransform(*mesh), mesh->Vertices(), mesh->Indices());
    }
    return geometry;
}

namespace {
struct Built {
    std::unique_ptr<NavMesh> mesh;
    NavBuildReport report;
};

std::unique_ptr<NavMesh> TimedBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                                    NavBuildReport& report) {
    const auto start = std::chrono::steady_clock::now();
    auto mesh = NavMesh::Build(geometry, settings, &report);
    report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return mesh;
}
}  // namespace

bool NavSurface::Build() {
    NavBuildReport report;
    auto mesh = TimedBuild(GatherSceneGeometry(), settings, report);
    return Adopt(std::move(mesh), std::move(report));
}

void NavSurface::BuildInBackground() {
    if (!work_) work_ = std::make_unique<BackgroundWork>(MainThreadQueue::Main());
    ++building_;
    // Agents wait on a surface that is building rather than find none.
    if (NavSystem* system = NavSystem::Find(); system && !system->ActiveSurface()) system->SetActiveSurface(*this);
    // The geometry is copied out of the scene here, on the main thread: the worker touches
    // nothing the frame uses. The continuation runs only while this surface lives.
    work_->Run([this, geometry = GatherSceneGeometry(), settings = settings]() -> BackgroundWork::Continuation {
        // Shared, since a continuation is copyable; only the continuation takes the mesh.
        auto built = std::make_shared<Built>();
        built->mesh = TimedBuild(geometry, settings, built->report);
        return [this, built] {
            --building_;
            Adopt(std::move(built->mesh), std::move(built->report));
        };
    });
}

bool NavSurface::Adopt(std::unique_ptr<NavMesh> mesh, NavBuildReport report) {
    report_ = std::move(report);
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
