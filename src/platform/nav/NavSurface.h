#pragma once
// A walkable surface built on request from the static solid colliders of the scene at that
// moment: boxes and triangle meshes of active objects without a body. Bodies (cars, loose
// pieces) and triggers are left out; spheres and capsules are no floor anyone drives on.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMesh.h"

namespace stuntway {

class NavSurface : public Component {
public:
    NavBuildSettings settings;

    /// Builds the surface and makes it the one agents walk on. A failed build keeps the previous
    /// surface, logs why and returns false.
    bool Build();
    /// The static solid geometry of the scene as the build sees it.
    static NavGeometry GatherSceneGeometry();

    /// The built mesh, or nullptr before a successful build.
    const NavMesh* Mesh() const { return mesh_.get(); }
    const NavBuildReport& LastReport() const { return report_; }

private:
    std::unique_ptr<NavMesh> mesh_;
    NavBuildReport report_;
};

}  // namespace stuntway
