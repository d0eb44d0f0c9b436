#include "platform/nav/NavSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"

namespace stuntway {

NavSystem* NavSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<NavSystem>() : nullptr;
}

void NavSystem::OnAttach(Engine& engine) {
    // Agents made before the system was added registered nowhere: adopt them.
    for (Component* c : engine.GetLifecycle().Registry()) {
        if (auto* agent = dynamic_cast<NavAgent*>(c); agent && agent->IsAlive()) Register(*agent);
    }
}

void NavSystem::OnAnimate(double scaledDelta, double) {
    const NavMesh* mesh = ActiveMesh();
    // The agents start once the surface being built is ready; until then they stand.
    if (!mesh && surface_ && surface_->Building()) return;
    // Agents made during the walk take their first step next frame.
    const std::size_t count = agents_.size();
    for (std::size_t i = 0; i < count; ++i) {
        NavAgent* agent = agents_[i].Get();
        if (agent && agent->IsActiveAndEnabled()) agent->Step(mesh, static_cast<float>(scaledDelta));
    }
    std::erase_if(agents_, [](const auto& ref) { return !ref; });
}

void NavSystem::Register(NavAgent& agent) { agents_.emplace_back(agent); }

void NavSystem::SetActiveSurface(NavSurface& surface) { surface_ = surface; }

const NavMesh* NavSystem::ActiveMesh() const {
    const NavSurface* surface = surface_.Get();
    return surface ? surface->Mesh() : nullptr;
}

}  // namespace stuntway
