#pragma once
// One mode's look of the in-level HUD: the sprites of the driving controls and status displays
// and the speed text's colour. Skins are data files (data/hud/<mode>.json) naming sprites of
// the HUD's theme atlases; a button's sprite set holds its highlighted, pressed, selected and
// disabled sprites, in that order, and its normal sprite is the image's own.
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/ui/Pressable.h"

namespace stuntway::game {

struct GameplayHudUi {
    SpritePtr timeNormal;
    /// 8 bits each of red, green, blue, alpha.
    glm::u8vec4 speedDisplayColor{255, 255, 255, 255};
    SpritePtr speedDisplayBg;
    SpritePtr steeringWheel;
    SpritePtr speedPadelNormal;
    StateSprites speedPadStates;
    SpritePtr backPadelNormal;
    StateSprites backPadStates;
    SpritePtr nitrosNormal;
    StateSprites nitrosStates;
    SpritePtr leftSteeringNormal;
    StateSprites leftSteeringStates;
    SpritePtr rightSteeringNormal;
    StateSprites rightSteeringStates;
    SpritePtr pauseNormal;
    StateSprites pauseStates;
    SpritePtr brakeNormal;
    StateSprites brakeStates;
    SpritePtr resetVehicle;
    StateSprites resetVehicleState;
    SpritePtr changeCamera;
    StateSprites changeCameraState;
};

/// Reads a skin file. A file that is missing or does not parse gives nullptr with a tagged log
/// line; a member that is missing or names no sprite is logged and left empty.
[[nodiscard]] std::shared_ptr<GameplayHudUi> LoadHudSkin(const std::filesystem::path& file);

}  // namespace stuntway::game
