#pragma once
// A walkable surface built on request from the static solid colliders of the scene at that
// moment: boxes and triangle meshes of active objects without a body. Bodies (cars, loose
// pieces) and triggers are left out; spheres and capsules are no floor anyone drives on.
#include <memory>

#include "platform/engine/BackgroundWork.h"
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
    /// Gathers the scene's geometry now and builds the surface on a worker thread, so a level's
    /// start never waits for it; it becomes the one agents walk on in a later frame's drain of
    /// the main-thread queue (in a headless run always the next frame's, however fast the
    /// machine). Agents wait for it meanwhile. A failed build keeps the previous surface and
    /// logs why.
    void BuildInBackground();
    /// True from BuildInBackground until its (last) result is taken.
    bool Building() const { return building_ > 0; }
    /// The static solid geometry of the scene as the build sees it.
    static NavGeometry GatherSceneGeometry();

    /// The built mesh, or nullptr before a successful build.
    const NavMesh* Mesh() const { return mesh_.get(); }
    const NavBuildReport& LastReport() const { return report_; }

private:
    bool Adopt(std::unique_ptr<NavMesh> mesh, NavBuildReport report);

    std::unique_ptr<NavMesh> mesh_;
    NavBuildReport report_;
    int building_ = 0;  ///< background builds not yet taken
    /// Made at the first background build; its end waits for a build running and drops its result.
    std::unique_ptr<BackgroundWork> work_;
};

}  // namespace stuntway
