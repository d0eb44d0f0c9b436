/*
 * Holds the desktop's settings and lets overrides win over defaults: a forced reachability
 * replaces the look at the machine's interfaces, and an installed quit handler replaces the
 * request to the running engine.
 */
#include "platform/system/DesktopApp.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/system/InterfaceReachability.h"

namespace stuntway {

DesktopApp::DesktopApp(DesktopAppSettings settings) : settings_(std::move(settings)) {
    if (settings_.packageIdentifier.empty()) {
        Log().warn("[app] empty package identifier configured");
    }
    if (settings_.forcedReachability) {
        Log().info("[app] network reachability forced to {}", ToString(*settings_.forcedReachability));
    }
}

void DesktopApp::Quit() {
    // Set before the handler runs, so QuitRequested() already reads true inside it, and also when
    // there is neither a handler nor an engine.
    quitRequested_ = true;
    if (quitHandler_) {
        quitHandler_();
    } else if (Engine* engine = Engine::TryCurrent()) {
        engine->RequestQuit();
    }
}

NetworkReachability DesktopApp::Reachability() const {
    if (settings_.forcedReachability) return *settings_.forcedReachability;
    return MachineReachability();
}

}  // namespace stuntway
