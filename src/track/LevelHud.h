#pragma once
// What the level manager writes into the gameplay HUD. The HUD's manager implements it; until
// a HUD exists in the scene the level manager skips these steps.
namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

class LevelHud {
public:
    virtual ~LevelHud() = default;
    /// The start countdown animation object ("321GOAnimation").
    virtual void SetStartAnimation(SceneObject* animation) = 0;
    /// Opens dialogue panel 3 (without closing others) with its continue button and new-mode
    /// picture hidden: the message after a mode's last level.
    virtual void ShowLastLevelMessage() = 0;
};

}  // namespace stuntway::game
