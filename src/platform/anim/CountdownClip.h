#pragma once
// The start countdown as a clip: each step object ("3", "2", "1", "GO") is shown in turn for
// one step, scaling up from nothing with a slight overshoot, holding, and shrinking away, and
// is hidden outside its step. The clip's one event, at steps × stepSeconds, is its end: the
// scene wires what the end starts to it (clip.EventAt(0)).
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace stuntway {

class SceneObject;

AnimationClip MakeCountdownClip(std::string name, const std::vector<SceneObject*>& steps, float stepSeconds);

}  // namespace stuntway
