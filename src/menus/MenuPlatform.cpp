/*
 * Forwards the menus' platform requests to the engine's system services, looked up afresh on each
 * call.
 */
#include "menus/MenuPlatform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/system/SystemServices.h"

namespace stuntway::game {

namespace {
SystemServices* Services(std::string_view who, std::string_view what) {
    // A null result has already been logged, so callers just skip their request.
    auto* services = Engine::Current().GetSystem<SystemServices>();
    if (!services) Log().warn("{}: no system services; {} skipped", who, what);
    return services;
}
}  // namespace

void OpenWebPage(std::string_view who, std::string_view address) {
    if (auto* services = Services(who, "opening a web page")) services->Urls().Open(address);
}

void QuitApplication(std::string_view who) {
    if (auto* services = Services(who, "quitting")) services->GetApp().Quit();
}

LocalTicks LocalTimeNow() {
    // Looks the services up directly because the helper would log a warning on each call, and the
    // reward badge asks for the time every frame.
    if (auto* services = Engine::Current().GetSystem<SystemServices>()) return services->Clock().Now();
    return LocalWallClock().Now();
}

}  // namespace stuntway::game
