/*
 * Owns scene objects in one flat list, while the tree among them lives in raw parent and child
 * pointers. TakeSubtree and Adopt hand a subtree's ownership to another scene without touching
 * those pointers.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace stuntway {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        // A child created under an inactive parent starts out inactive.
        ref.RefreshActiveInHierarchy();
    }
    return ref;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_) {
        if (!o->Parent()) roots.push_back(o.get());
    }
    return roots;
}

// Gathers breadth-first: A with children B and C, and D under B, gives A, B, C, D.
std::vector<std::unique_ptr<SceneObject>> Scene::TakeSubtree(SceneObject& root) {
    std::vector<SceneObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (auto* child : subtree[i]->Children()) subtree.push_back(child);
    }
    std::vector<std::unique_ptr<SceneObject>> taken;
    for (SceneObject* member : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [member](const auto& o) { return o.get() == member; });
        if (it != objects_.end()) taken.push_back(std::move(*it));
    }
    // Moving the owners out left null slots, which must go before other code walks the list.
    std::erase(objects_, nullptr);
    return taken;
}

void Scene::Adopt(std::vector<std::unique_ptr<SceneObject>> objects) {
    for (auto& o : objects) {
        o->scene_ = this;
        objects_.push_back(std::move(o));
    }
}

}  // namespace stuntway
