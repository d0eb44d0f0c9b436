#pragma once
// The object tree as text, one line an object, indented two spaces a level:
//   name [Component, ...] "text" (off)
// The suffix (quoted text, "(off)" for a button that is not interactable) comes from a hook
// the UI layer provides. Inactive objects are left out, or, when asked for, listed with their
// children and marked "(inactive)" on the object switched off itself.
#include <functional>
#include <string>

namespace stuntway {
class Engine;
class SceneObject;
class Component;
}  // namespace stuntway

namespace stuntway::app {

using DescribeHook = std::function<std::string(const SceneObject&)>;

enum class TreeDumpScope { Active, All };

std::string DumpTree(Engine& engine, const DescribeHook& describe, TreeDumpScope scope = TreeDumpScope::Active);
/// The unqualified class name of a component ("CarController").
std::string ComponentTypeName(const Component& component);

}  // namespace stuntway::app
