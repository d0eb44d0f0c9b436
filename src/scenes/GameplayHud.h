#pragma once
// The in-level HUD of the "Gameplay" scene: the canvas with the status bar (timer, health,
// speed), the start button and the camera choice, the "321GOAnimation" countdown, the driving
// controls of all four control schemes, the pause, reset and camera buttons, the resume
// overlay and dialogue panels 0 to 7, dressed in the current mode's skin. Built only when the
// engine has an interface and an animation system: without them nobody could press start, and
// the race starts on its own.
namespace stuntway {
class Text;
}

namespace stuntway::game {

/// What the scene's builder fills in once the levels are read.
struct GameplayHudParts {
    bool built = false;           ///< the HUD was built (and the intro fly-overs can end in its start button)
    Text* levelTitle = nullptr;   ///< shown with the start button: the level's number and name
};

GameplayHudParts BuildGameplayHud();

}  // namespace stuntway::game
