/*
 * Reads the stored consent once, on the first frame: without it nothing starts here, with it
 * EnableLoading shows the visual and leaves the waiting to a routine.
 */
#include "core/SplashScreen.h"

#include "core/SceneNames.h"
#include "core/UserConsent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game {

void SplashScreen::OnFirstFrame() {
    if (UserConsent::ConsentStored()) EnableLoading();
}

void SplashScreen::EnableLoading() {
    if (auto* visual = Object().Child(0)) visual->SetActive(true);
    StartRoutine(LoadMenuLater());
}

Routine SplashScreen::LoadMenuLater() {
    co_await Seconds(kSecondsToMenu);
    Engine::Current().Scenes().LoadScene(scenes::kMainMenu);
}

}  // namespace stuntway::game
