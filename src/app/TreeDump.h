#pragma once
// The active object tree as text, one line an object, indented two spaces a level:
//   name [Component, ...] "text" (off)
// The suffix (quoted text, "(off)" for a button that is not interactable) comes from a hook
// the UI layer provides.
#include <functional>
#include <string>

namespace stuntway {
class Engine;
class SceneObject;
class Component;
}  // namespace stuntway

namespace stuntway::app {

using DescribeHook = std::function<std::string(const SceneObject&)>;

std::string DumpTree(Engine& engine, const DescribeHook& describe);
/// The unqualified class name of a component ("CarController").
std::string ComponentTypeName(const Component& component);

}  // namespace stuntway::app
