/*
 * Shows a banner with the reason for a failed save, then hides it from a routine. The banner is a
 * child, so hiding it leaves this object active.
 */
#include "core/SaveFailureNotice.h"

#include <string>

#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

void SaveFailureNotice::OnCreate() {
    Object().MarkPersistent();
}

void SaveFailureNotice::Show(std::string_view why) {
    if (message) message->text = "Progress cannot be saved: " + std::string(why);
    if (SceneObject* banner = Object().Child(0)) banner->SetActive(true);
    StartRoutine(HideLater());
}

Routine SaveFailureNotice::HideLater() {
    // Real time keeps the notice from depending on the game's time scale.
    co_await RealSeconds(kShownSeconds);
    if (SceneObject* banner = Object().Child(0)) banner->SetActive(false);
}

}  // namespace stuntway::game
