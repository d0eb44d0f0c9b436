#pragma once
// A named object in a scene: tag, own active flag, transform in a parent/child hierarchy, and
// the components it owns. It is active in the hierarchy when it and all its parents are active.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class Scene;
class Lifecycle;

class SceneObject final : public Lifetime {
public:
    /// Makes an object in the scene under construction (during a scene build) or else the
    /// active scene, optionally under `parent` (then in the parent's scene).
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// The first object of that name that is active in the hierarchy, in any loaded scene.
    static SceneObject* Find(std::string_view name);
    /// The first active object carrying `tag`.
    static SceneObject* FindWithTag(std::string_view tag);

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    std::uint64_t Id() const { return id_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activation and deactivation reach every component below, parents first.
    void SetActive(bool active);

    // Transform. Local values are relative to the parent; world values to the scene.
    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        TouchTransform();
    }
    void SetLocalRotation(glm::quat r) {
        localRotation_ = glm::normalize(r);
        TouchTransform();
    }
    void SetLocalScale(glm::vec3 s) {
        localScale_ = s;
        TouchTransform();
    }
    /// Euler angles in degrees (pitch about x, yaw about y, roll about z).
    void SetLocalEuler(glm::vec3 degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);
    void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);
    glm::vec3 Forward() const;  // +z
    glm::vec3 Right() const;    // +x
    glm::vec3 Up() const;       // +y
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});
    /// Grows whenever the world transform may have changed (this object's or a parent's local
    /// values, or the parent itself): a cheap test for whether a cached world pose is stale.
    std::uint64_t TransformStamp() const {
        return parent_ ? std::max(transformStamp_, parent_->TransformStamp()) : transformStamp_;
    }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: a root of its scene). With keepWorld the
    /// world transform stays as it is.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<SceneObject*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const;
    int SiblingIndex() const;
    /// A direct child by name, active or not.
    SceneObject* FindChild(std::string_view name) const;
    /// A descendant by name or by a path like "Panel/Button", active or not.
    SceneObject* FindDescendant(std::string_view nameOrPath) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    Scene& OwnerScene() const { return *scene_; }
    /// Moves this root object (and its subtree) to the persistent scene that survives loads.
    void MarkPersistent();
    bool IsPersistent() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get()); match && c->IsAlive()) return match;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (auto* child : children_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get()); match && c->IsAlive()) out.push_back(match);
        }
        for (auto* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (auto* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Lifecycle;
    SceneObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void DetachFromParent();
    void TouchTransform() { transformStamp_ = ++transformClock_; }

    static inline std::uint64_t transformClock_ = 0;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t transformStamp_ = ++transformClock_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace stuntway
