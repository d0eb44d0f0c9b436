/*
 * Takes ownership of the platform's parts and builds the zip installer and image decoder from the
 * limits among them.
 */
#include "platform/system/SystemServices.h"

#include <cassert>

#include "platform/engine/Engine.h"

namespace stuntway {

SystemServices::SystemServices(SystemParts parts)
    : parts_(std::move(parts)), zip_(parts_.zipLimits), images_(parts_.imageLimits) {
    assert(parts_.app && parts_.files && parts_.http && parts_.urls && parts_.bridge);
    // Clock() dereferences without a check, so an empty clock has to be filled in here.
    if (!parts_.clock) parts_.clock = std::make_unique<LocalWallClock>();
}

SystemServices::~SystemServices() {
    parts_.http.reset();
}

SystemServices& SystemServices::Current() {
    auto* services = Engine::Current().GetSystem<SystemServices>();
    assert(services != nullptr && "no SystemServices added to the engine");
    return *services;
}

}  // namespace stuntway
