#pragma once
// The agents' moment of the frame: after the late calls and the tweens, every active agent takes
// one step in the order the agents were made (none while the first surface is still building). The system also knows the surface the agents
// walk on: the one built last.
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class NavAgent;
class NavMesh;
class NavSurface;

class NavSystem : public EngineSystem {
public:
    /// The running engine's nav system, or nullptr when there is none.
    static NavSystem* Find();

    void OnAttach(Engine& engine) override;
    void OnAnimate(double scaledDelta, double realDelta) override;

    void Register(NavAgent& agent);
    /// The surface agents walk on from now; a surface calls this when its build succeeds.
    void SetActiveSurface(NavSurface& surface);
    /// The surface built last, or nullptr while none is built.
    const NavSurface* ActiveSurface() const { return surface_.Get(); }
    /// The mesh of the active surface, or nullptr while none is built.
    const NavMesh* ActiveMesh() const;

private:
    std::vector<Ref<NavAgent>> agents_;
    Ref<NavSurface> surface_;
};

}  // namespace stuntway
