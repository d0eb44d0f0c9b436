#pragma once
// The lit stage that the garage and the main menu show a car on: a floor, a back wall, a
// turntable with a glowing rim and a camera framed by the screen that uses it, in an era's colours.
#include <glm/vec3.hpp>

#include "platform/render/ColorTheme.h"

namespace stuntway {
class SceneObject;
}

namespace stuntway::game {

/// Where the stage camera stands and what it looks at.
struct StageFraming {
    glm::vec3 position{0.0f, 3.4f, 11.0f};
    glm::vec3 target{0.0f, 0.6f, 0.0f};
    float fieldOfView = 40.0f;
};

/// Builds the stage in `theme`'s colours, with the turntable at the origin.
void BuildMenuStage(ThemeId theme, const StageFraming& framing = {});

/// The shipped car numbered `number` (the first shipped one when there is no such car) on the
/// turntable, turning slowly; nullptr when no car is shipped at all.
SceneObject* PlaceStageCar(int number);

}  // namespace stuntway::game
