/*
 * Each activation schedules one call, which deactivates the object once the delay has run out.
 */
#include "services/AutoHide.h"

#include "platform/engine/SceneObject.h"

namespace stuntway::game {

void AutoHide::OnActivate() {
    CallAfter(delay, [this] { HideYourSelf(); });
}

void AutoHide::HideYourSelf() {
    Object().SetActive(false);
}

}  // namespace stuntway::game
