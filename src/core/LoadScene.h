#pragma once
// A timed loader a scene binds to one of its events: 5 seconds later the scene at build
// position 1 (the main menu) is loaded at once.
#include "platform/engine/Component.h"

namespace stuntway::game {

class LoadScene : public Component {
public:
    static constexpr int kTargetBuildIndex = 1;
    static constexpr float kDelaySeconds = 5.0f;

    void LoadNextScene();

private:
    Routine LoadLater();
};

}  // namespace stuntway::game
