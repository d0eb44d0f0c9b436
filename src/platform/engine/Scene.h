#pragma once
// A loaded scene: the objects it owns. The engine keeps one active scene and one persistent
// scene whose objects survive loads.
#include <memory>
#include <string>
#include <vector>

namespace stuntway {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Objects without a parent, in creation order.
    std::vector<SceneObject*> Roots() const;
    std::size_t ObjectCount() const { return objects_.size(); }

private:
    friend class SceneObject;
    friend class Lifecycle;

    /// Moves an object and its whole subtree out of this scene, root first.
    std::vector<std::unique_ptr<SceneObject>> TakeSubtree(SceneObject& root);
    void Adopt(std::vector<std::unique_ptr<SceneObject>> objects);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace stuntway
