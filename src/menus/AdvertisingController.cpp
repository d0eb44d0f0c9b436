/*
 * Pairs the registered controller with a Ref to its owner, which decides whether Current() hands
 * it out.
 */
#include "menus/AdvertisingController.h"

namespace stuntway::game {

AdvertisingController* AdvertisingController::Current() {
    return owner_ ? controller_ : nullptr;
}

void AdvertisingController::Register(Component& owner, AdvertisingController& controller) {
    owner_ = &owner;
    controller_ = &controller;
}

}  // namespace stuntway::game
