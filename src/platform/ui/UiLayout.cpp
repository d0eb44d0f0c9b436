/*
 * Walks each root canvas depth first, handing down a Frame that gathers origin, scale, clip, alpha
 * and pointer blocking. Visit derives a child's frame from its parent's, and Enter stores the
 * result on the rectangle, appends a node and recurses. The resulting list serves as drawing order
 * and, read backwards, as hit order.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiVisual.h"

namespace stuntway {

namespace {
bool HasRaycastTarget(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        const auto* visual = dynamic_cast<const UiVisual*>(component.get());
        // Colour plays no part, so a fully transparent visual still catches pointers.
        if (visual && visual->raycastTarget && visual->IsAlive() && visual->IsActiveAndEnabled()) return true;
    }
    return false;
}
}  // namespace

std::vector<Canvas*> UiLayout::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        const SceneObject* parent = canvas->Object().Parent();
        // A canvas nested under another is reached through its ancestor's tree; listing it here
        // too would lay it out twice.
        if (!parent || !parent->GetComponentInParent<Canvas>()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void UiLayout::Rebuild(glm::vec2 screenSize) {
    for (const UiNode& node : nodes_) {
        // Rectangles that have since left every active canvas must not keep their old layout, so
        // this runs before the list is emptied.
        if (node.rect) node.rect->ClearLayout();
    }
    nodes_.clear();
    for (Canvas* canvas : RootCanvases()) LayOutCanvas(*canvas, screenSize);
}

void UiLayout::LayOutCanvas(Canvas& canvas, glm::vec2 screenSize) {
    const float scale = canvas.ScaleFor(screenSize);
    // A 1920x1080 screen at scale 2 gives a root of 960x540 units. The floor of one pixel keeps
    // the root from having no size.
    const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f)) / scale;
    Frame root;
    root.scale = glm::vec2(scale);
    root.local = {0.0f, 0.0f, size.x, size.y};
    // The root skips Visit, so its own anchors are not applied and it fills the screen.
    Enter(canvas.Object(), root);
}

void UiLayout::Visit(SceneObject& child, const Frame& parent) {
    if (!child.IsAlive() || !child.ActiveInHierarchy()) return;
    Frame frame = parent;
    // An object without a rectangle groups its children in its parent's rectangle.
    if (const auto* rect = child.GetComponent<RectTransform>()) {
        const RectPlacement placement = rect->PlaceIn(parent.local);
        // The pivot is in parent units: with origin 100, scale 2 and pivot 30, the child's origin
        // is 160.
        frame.origin = parent.origin + placement.pivotInParent * parent.scale;
        frame.scale = parent.scale * glm::vec2(child.LocalScale());
        frame.local = placement.local;
    }
    Enter(child, frame);
}

void UiLayout::Enter(SceneObject& object, Frame frame) {
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        frame.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        // Once a group lets pointers through, groups deeper down cannot block them again. Alphas
        // multiply likewise: 0.5 inside 0.5 gives 0.25.
        frame.blocksRaycasts = frame.blocksRaycasts && group->blocksRaycasts;
    }
    if (auto* rect = object.GetComponent<RectTransform>()) {
        // Stored before the clip below is widened to this rectangle, so an object is cut by its
        // ancestors but not by itself. ScreenRect also relies on this layout.
        rect->StoreLayout({frame.origin, frame.scale, frame.local, frame.clipped, frame.clip});
        nodes_.push_back(
            {Ref<SceneObject>(object), Ref<RectTransform>(rect), frame.alpha, frame.blocksRaycasts});
        if (rect->clipChildren) {
            frame.clip =
                frame.clipped ? Rect2D::Intersect(frame.clip, rect->ScreenRect()) : rect->ScreenRect();
            frame.clipped = true;
        }
    }
    for (SceneObject* child : object.Children()) Visit(*child, frame);
}

SceneObject* UiLayout::HitTest(glm::vec2 point) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        SceneObject* object = it->object.Get();
        const RectTransform* rect = it->rect.Get();
        // Objects may have been destroyed or switched off since the last Rebuild.
        if (!object || !rect || !object->ActiveInHierarchy() || !it->blocksRaycasts) continue;
        if (!rect->ScreenRect().Contains(point)) continue;
        if (rect->IsClipped() && !rect->ClipRect().Contains(point)) continue;
        if (HasRaycastTarget(*object)) return object;
    }
    return nullptr;
}

}  // namespace stuntway
