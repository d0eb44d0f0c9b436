/*
 * Runs layout, pointer routing, focus and painting from the engine's frame callbacks. They share
 * one layout, rebuilt before each use so that hits and drawing follow the current tree and screen
 * size. Scripted taps are checked against that layout, then fed to the engine's input, and so
 * reach widgets through the same routing as real pointers.
 */
#include "platform/ui/UiSystem.h"

#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiVisual.h"

namespace stuntway {

namespace {
// Keeps at most one clip pushed: each node's clip is already the intersection of its ancestors'.
class ClipState {
public:
    explicit ClipState(DrawList2D& list) : list_(list) {}
    // Pops a clip still pushed when painting ends, so pushes and pops on the list stay balanced.
    ~ClipState() { Set(std::nullopt); }
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;

    // Pops the old clip before pushing the new one, so they never nest. An equal clip returns
    // early, letting neighbours in one viewport share a single push.
    void Set(std::optional<Rect2D> clip) {
        if (clip == current_) return;
        if (current_) list_.PopClip();
        current_ = clip;
        if (current_) list_.PushClip(*current_);
    }

private:
    DrawList2D& list_;
    std::optional<Rect2D> current_;
};
}  // namespace

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::OnAttach(Engine& engine) {
    engine_ = &engine;
    EnsurePainter();
}

void UiSystem::OnInput() {
    UpdateLayout();
    router_.Route(engine_->GetInput().Pointers(), layout_);
    // A click may have opened or closed a dialogue: the focus sees the tree as it is now.
    UpdateLayout();
    focus_.Update(engine_->GetInput(), layout_);
}

void UiSystem::OnRender() {
    EnsurePainter();
}

void UiSystem::OnSceneActivated(Scene&) {
    // Ends held presses without a click, so one begun before the switch cannot click in the new
    // scene.
    router_.CancelAll();
}

void UiSystem::UpdateLayout() {
    const Screen& screen = engine_->GetScreen();
    layout_.Rebuild({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
}

SceneObject* UiSystem::HitTest(glm::vec2 screenPoint) {
    UpdateLayout();
    return layout_.HitTest(screenPoint);
}

std::string UiSystem::TapProblem(SceneObject& object) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return "the object is inactive";
    UpdateLayout();
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect || !rect->HasLayout() || rect->ScreenRect().Empty()) return "it has no rectangle on an active canvas";
    const SceneObject* hit = layout_.HitTest(rect->ScreenRect().Center());
    if (!hit) return "nothing there catches pointers";
    // A hit on a descendant passes, since pointer events climb from the hit object to the nearest
    // ancestor with handlers.
    if (hit != &object && !hit->IsDescendantOf(object)) return "covered by '" + hit->Name() + "'";
    return {};
}

bool UiSystem::TapObject(SceneObject& object) {
    if (const std::string why = TapProblem(object); !why.empty()) {
        Log().warn("ui: tap on '{}' ignored: {}", object.Name(), why);
        return false;
    }
    const glm::vec2 centre = object.GetComponent<RectTransform>()->ScreenRect().Center();
    // Ids cycle through 64 values, so taps fed in one frame are tracked apart; the 65th reuses the
    // first id.
    const int id = kFirstTapPointerId + tapsFed_++ % kTapPointerIds;
    engine_->GetInput().FeedPointer(id, centre, true);
    engine_->GetInput().FeedPointer(id, centre, false);
    return true;
}

void UiSystem::Paint(DrawList2D& list) {
    UpdateLayout();
    ClipState clip(list);
    for (const UiNode& node : layout_.Nodes()) {
        const SceneObject* object = node.object.Get();
        const RectTransform* rect = node.rect.Get();
        if (!object || !rect || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            const auto* visual = dynamic_cast<const UiVisual*>(component.get());
            if (!visual || !visual->IsAlive() || !visual->IsActiveAndEnabled()) continue;
            clip.Set(rect->IsClipped() ? std::optional<Rect2D>(rect->ClipRect()) : std::nullopt);
            visual->Paint(list, *rect, node.alpha);
        }
    }
    // Drops the last node's clip first, or the focus drawing would be cut to that node's viewport.
    clip.Set(std::nullopt);
    focus_.Paint(list);
}

void UiSystem::EnsurePainter() {
    // Called at attach and again on every render, so a 2D canvas that appears later is still
    // picked up; an active subscription prevents a second painter.
    if (painter_.Active()) return;
    if (Canvas2D* canvas = Canvas2D::Current()) {
        painter_ = canvas->AddPainter(kPaintOrder, [this](DrawList2D& list) { Paint(list); });
    }
}

}  // namespace stuntway
