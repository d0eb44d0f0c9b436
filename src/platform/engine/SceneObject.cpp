/*
 * Implements the object tree: lookup, transforms, activity, reparenting and attaching components.
 * Position, rotation and scale are stored relative to the parent; world values are worked out by
 * walking up the parents, and the world setters convert back into the parent's space. SetActive
 * and SetParent tell Lifecycle when an object's effective activity changes. The global lookups,
 * the persistence methods and Attach need a current Engine.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"

namespace stuntway {

namespace {
// Atomic, so ids stay unique even if objects are created on several threads.
std::atomic<std::uint64_t> nextObjectId{1};

// Walks the active scene, then the persistent one, depth first, and stops when visit returns true.
// A dead or inactive object hides its whole subtree.
bool AnyLoadedObject(const std::function<bool(SceneObject&)>& visit) {
    auto& scenes = Engine::Current().Scenes();
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
        for (SceneObject* root : scene->Roots()) {
            std::vector<SceneObject*> stack{root};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
                if (visit(*o)) return true;
                const auto& children = o->Children();
                // Pushed in reverse so that the first child is popped, and so visited, first.
                for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
            }
        }
    }
    return false;
}
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : name_(std::move(name)), id_(nextObjectId++), scene_(&scene) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    // A child joins its parent's scene, so that one tree never spans two scenes.
    Scene& scene = parent ? parent->OwnerScene() : Engine::Current().Scenes().TargetScene();
    return scene.CreateObject(std::move(name), parent);
}

// Matches the exact name, case included, and returns the first hit in walk order; inactive objects
// are not found.
SceneObject* SceneObject::Find(std::string_view name) {
    SceneObject* found = nullptr;
    AnyLoadedObject([&](SceneObject& o) {
        if (o.Name() != name) return false;
        found = &o;
        return true;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    AnyLoadedObject([&](SceneObject& o) {
        if (o.Tag() != tag) return false;
        found = &o;
        return true;
    });
    return found;
}

// Records the object's own flag, but reports to Lifecycle only if the effective state changes.
// Switching an object on under an inactive parent just stores the flag.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    const bool wasActive = activeInHierarchy_;
    const bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (wasActive != (active && parentActive)) {
        Engine::Current().GetLifecycle().ObjectActivationChanged(*this, active && parentActive);
    }
}

// Updates the cached value without telling Lifecycle, and relies on the parent's cached value
// being current.
void SceneObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
}

void SceneObject::SetLocalEuler(glm::vec3 degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

// A point is scaled, then rotated, then moved: with scale 2, no rotation and position (5,0,0), the
// point (1,0,0) becomes (7,0,0).
glm::mat4 SceneObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 SceneObject::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// The local position is already in the parent's space, so the object's own rotation and scale play
// no part.
glm::vec3 SceneObject::Position() const {
    return parent_ ? glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
glm::vec3 SceneObject::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

// Needs an invertible parent matrix, so no ancestor may have a zero scale on any axis.
void SceneObject::SetPosition(glm::vec3 world) {
    localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
    TouchTransform();
}

void SceneObject::SetRotation(glm::quat world) {
    // Normalizing keeps rounding from building up over repeated changes.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
    TouchTransform();
}

void SceneObject::SetPositionAndRotation(glm::vec3 world, glm::quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 SceneObject::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 SceneObject::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 SceneObject::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 SceneObject::TransformPoint(glm::vec3 local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

void SceneObject::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 dir = target - Position();
    // A target at the object's own position gives no direction to normalize, so the rotation is
    // kept.
    if (glm::length(dir) < 1e-6f) return;
    // The left-handed variant turns +Z towards the target, in line with Forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    // Taking itself or a descendant as parent would make a cycle, and the walks up the parents
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // Read before detaching, because these values depend on the old parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    if (parent && &parent->OwnerScene() != scene_) {
        // Ownership of the whole subtree moves along. With a null parent the object becomes a root
        // of the scene it is already in.
        parent->OwnerScene().Adopt(scene_->TakeSubtree(*this));
    }
    parent_ = parent;
    TouchTransform();
    if (parent) parent->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes a local 3.
        localScale_ = worldScale / parentScale;
        TouchTransform();
    }
    // The object's own flag is unchanged, but the new parent may be active where the old one was
    // not, or the reverse.
    const bool was = activeInHierarchy_;
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (was != now) Engine::Current().GetLifecycle().ObjectActivationChanged(*this, now);
}

void SceneObject::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    TouchTransform();
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// A root reports 0, whatever its place among the scene's roots.
int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Looks at direct children only and, unlike Find, includes inactive ones.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto* child : children_) {
        if (child->IsAlive() && child->name_ == name) return child;
    }
    return nullptr;
}

// Parts before a slash must be direct children, while the last may lie at any depth: "Arm/Hand"
// needs a direct child Arm and a Hand anywhere below it. Only the first live Arm is tried. Each
// child's subtree is searched before its next sibling.
SceneObject* SceneObject::FindDescendant(std::string_view path) const {
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        SceneObject* head = FindChild(path.substr(0, slash));
        return head ? head->FindDescendant(path.substr(slash + 1)) : nullptr;
    }
    for (auto* child : children_) {
        if (!child->IsAlive()) continue;
        if (child->name_ == path) return child;
        if (auto* found = child->FindDescendant(path)) return found;
    }
    return nullptr;
}

// Starts at the parent, so an object is not its own descendant.
bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Moves the entire tree from its topmost ancestor, since moving one part alone would split the
// tree between scenes.
void SceneObject::MarkPersistent() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    auto& persistent = Engine::Current().Scenes().PersistentScene();
    if (root->scene_ != &persistent) persistent.Adopt(root->scene_->TakeSubtree(*root));
}

bool SceneObject::IsPersistent() const {
    return scene_ == &Engine::Current().Scenes().PersistentScene();
}

// The component must not be null. It is linked and stored before Lifecycle hears of it, so that it
// already has its object by then.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    Engine::Current().GetLifecycle().Attached(ref);
}

}  // namespace stuntway
