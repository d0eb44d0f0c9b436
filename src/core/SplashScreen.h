#pragma once
// The splash of the start-up scene. A player who has already accepted the consent question sees
// its loading visual (the object's first child) and reaches the main menu 5 seconds later.
#include "platform/engine/Component.h"

namespace stuntway::game {

class SplashScreen : public Component {
public:
    static constexpr float kSecondsToMenu = 5.0f;

    /// Shows the loading visual and loads "MainMenu" at once after 5 s of scaled time.
    void EnableLoading();

    void OnFirstFrame() override;

private:
    Routine LoadMenuLater();
};

}  // namespace stuntway::game
