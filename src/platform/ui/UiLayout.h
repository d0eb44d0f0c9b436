#pragma once
// One layout pass over every active canvas: screen rectangles for every RectTransform, the
// drawing order (canvases by sort order, each tree parents before children, siblings in order)
// and the hit test that walks that order backwards so the topmost visual wins. The pass is
// cheap and is simply rerun whenever fresh rectangles are needed.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Rect2D.h"
#include "platform/ui/RectTransform.h"

namespace stuntway {

class Canvas;

/// One laid-out object, in drawing order.
struct UiNode {
    Ref<SceneObject> object;
    Ref<RectTransform> rect;
    /// Product of the enclosing groups' alphas.
    float alpha = 1.0f;
    /// False when an enclosing group lets pointers through.
    bool blocksRaycasts = true;
};

class UiLayout {
public:
    /// Lays out every active root canvas for a screen of `screenSize` pixels.
    void Rebuild(glm::vec2 screenSize);

    /// As of the latest Rebuild: objects destroyed since read as empty, deactivated ones are
    /// still listed.
    const std::vector<UiNode>& Nodes() const { return nodes_; }
    /// The topmost active object whose enabled raycast-target visual contains `point`.
    SceneObject* HitTest(glm::vec2 point) const;

    /// Active root canvases in drawing order (ascending sort order, ties in creation order).
    static std::vector<Canvas*> RootCanvases();

private:
    struct Frame {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        Rect2D local;
        bool clipped = false;
        Rect2D clip;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    void LayOutCanvas(Canvas& canvas, glm::vec2 screenSize);
    /// Places `child` in its parent's frame, then enters it.
    void Visit(SceneObject& child, const Frame& parent);
    /// Records `object` laid out in its own `frame`, then visits its children.
    void Enter(SceneObject& object, Frame frame);

    std::vector<UiNode> nodes_;
};

}  // namespace stuntway
