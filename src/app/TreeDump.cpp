/*
 * Writes the engine's objects as indented text, depth first. DumpTree starts at the roots of the
 * persistent scene and then of the active one; DumpObject adds a line for its object and calls
 * itself for the children, all appending to one string.
 */
#include "app/TreeDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway::app {

// Goes by the object's run-time class and cuts everything up to the last "::". When demangling
// fails, the raw name is used. The demangled buffer comes from malloc, hence the std::free.
std::string ComponentTypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 ? demangled.get() : mangled;
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

namespace {
void DumpObject(const SceneObject& object, int depth, const DescribeHook& describe, TreeDumpScope scope,
                std::string& out) {
    if (!object.IsAlive()) return;
    // Returning here leaves out the children as well, so an active child never shows up under a
    // parent that was skipped.
    if (scope == TreeDumpScope::Active && !object.ActiveInHierarchy()) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += object.Name();
    out += " [";
    bool first = true;
    for (const auto& c : object.Components()) {
        if (!c->IsAlive()) continue;
        if (!first) out += ", ";
        out += ComponentTypeName(*c);
        first = false;
    }
    out += "]";
    if (describe) {
        const std::string extra = describe(object);
        if (!extra.empty()) out += " " + extra;
    }
    // Only the object switched off is marked: its children are off with it.
    if (!object.ActiveSelf()) out += " (inactive)";
    out += "\n";
    for (const SceneObject* child : object.Children()) DumpObject(*child, depth + 1, describe, scope, out);
}
}  // namespace

std::string DumpTree(Engine& engine, const DescribeHook& describe, TreeDumpScope scope) {
    std::string out;
    for (Scene* scene : {&engine.Scenes().PersistentScene(), &engine.Scenes().ActiveScene()}) {
        for (const SceneObject* root : scene->Roots()) DumpObject(*root, 0, describe, scope, out);
    }
    return out;
}

}  // namespace stuntway::app
