/*
 * Looks up the services and asks for the current state on every call; nothing is cached here.
 */
#include "services/NetworkReachable.h"

#include "platform/engine/Engine.h"
#include "platform/system/SystemServices.h"

namespace stuntway::game {

bool NetworkReachable() {
    auto* services = Engine::Current().GetSystem<SystemServices>();
    return services && services->GetApp().Reachability() != NetworkReachability::NotReachable;
}

}  // namespace stuntway::game
