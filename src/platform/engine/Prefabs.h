#pragma once
// Named factories of objects ("resources"): instantiating "SaveManager" builds that object.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace stuntway {

class SceneObject;

class PrefabRegistry {
public:
    using Factory = std::function<void(SceneObject& root)>;

    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    /// Builds the named object (under `parent`, or as a root of the current scene) inside a
    /// construction batch; nullptr and a log line for an unknown name.
    SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr) const;

    /// The running engine's registry.
    static PrefabRegistry& Main();

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace stuntway
