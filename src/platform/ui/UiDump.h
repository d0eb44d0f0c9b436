#pragma once
// What the interface adds to an object's line in the tree dump.
#include <string>

namespace stuntway {

class SceneObject;

/// The text of `object`'s Text component in quotes ("Play", with quotes, backslashes and line
/// breaks escaped) and "(off)" when its button, toggle or slider cannot be pressed, separated by
/// a space; empty when neither applies.
std::string UiDumpSuffix(const SceneObject& object);

}  // namespace stuntway
