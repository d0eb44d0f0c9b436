/*
 * Looks up an already open controller afresh on each pulse and keeps no pointer between calls.
 */
#include "platform/system/SdlRumble.h"

#include <algorithm>

#include <SDL.h>

#include "platform/engine/Log.h"

namespace stuntway {

namespace {

SDL_GameController* FirstOpenController() {
    for (int i = 0, count = SDL_NumJoysticks(); i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Looks up a controller already opened elsewhere; opens nothing itself.
        if (auto* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
            return controller;
        }
    }
    return nullptr;
}

}  // namespace

void SdlRumble::Pulse(std::chrono::milliseconds duration) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    SDL_GameController* controller = FirstOpenController();
    if (controller == nullptr) return;
    // The clamp also keeps the cast in range: -20 becomes 0, and 9000 becomes 5000.
    auto ms = std::clamp(duration, std::chrono::milliseconds{0}, kMaxPulse).count();
    if (SDL_GameControllerRumble(controller, 0xffff, 0xffff, static_cast<Uint32>(ms)) != 0) {
        Log().info("[haptics] controller cannot rumble: {}", SDL_GetError());
    }
}

}  // namespace stuntway
