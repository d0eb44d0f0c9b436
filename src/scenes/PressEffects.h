#pragma once
// Every button of the game's screens gives the same press feedback: the scene list adds a
// BtnScaleEffect to each button a scene builds, and screens that make buttons later (the
// calendar's cards) add it to theirs.
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::game::ui {

/// Gives `object` the press effect about its current scale, unless it has one.
void AddPressEffect(SceneObject& object);
/// The same for every object of `scene`, shown or hidden, that carries a button.
void AddPressEffects(const Scene& scene);

}  // namespace stuntway::game::ui
