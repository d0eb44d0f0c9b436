/*
 * Keeps object factories by name and builds an object by running its factory on a fresh root.
 */
#include "platform/engine/Prefabs.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

void PrefabRegistry::Register(std::string name, Factory factory) {
    // Registering a name again replaces its factory.
    factories_[std::move(name)] = std::move(factory);
}

bool PrefabRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

SceneObject* PrefabRegistry::Instantiate(std::string_view name, SceneObject* parent) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        Log().error("no resource named '{}' to instantiate", name);
        return nullptr;
    }
    // Holds back OnCreate and OnActivate until the factory has filled the root. They run as this
    // closes on return, or later if an outer batch is open.
    ConstructionBatch batch;
    SceneObject& root = SceneObject::Create(std::string(name), parent);
    it->second(root);
    return &root;
}

PrefabRegistry& PrefabRegistry::Main() { return Engine::Current().Prefabs(); }

}  // namespace stuntway
