#pragma once
// A development aid of the gameplay scene (the program's --dev flag): function keys raise the
// level's results as the game would, so every result screen can be looked at and photographed
// without playing to it. F5 the finish, F6 the last life lost, F7 the countdown run out, F8 the
// car wrecked, F9 the second chance declined.
#include "platform/engine/Component.h"

namespace stuntway::game {

class DevResultKeys : public Component {
public:
    /// Set from the command line; off in every player's build.
    static inline bool enabled = false;

    void OnFrame() override;
};

}  // namespace stuntway::game
