/*
 * Recomputes the panel's scale each frame from its parent's laid-out size, and waits while there
 * is no layout or the panel has no size.
 */
#include "scenes/ScaleToFit.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace stuntway::game {

void ScaleToFit::Apply() {
    const auto* rect = Object().GetComponent<RectTransform>();
    const SceneObject* parent = Object().Parent();
    const auto* frame = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!rect || !frame || !frame->HasLayout() || rect->sizeDelta.x <= 0.0f || rect->sizeDelta.y <= 0.0f) return;
    const glm::vec2 room = glm::max(frame->LocalRect().Size() - 2.0f * margin, glm::vec2(1.0f));
    const glm::vec2 ratio = room / rect->sizeDelta;
    // The tighter side wins: a 1200 by 640 panel in a 1000 by 600 parent has 952 by 552 of room,
    // giving ratios of 0.79 and 0.86, so it scales by 0.79.
    const float scale = std::min({1.0f, ratio.x, ratio.y});
    const glm::vec3 current = Object().LocalScale();
    Object().SetLocalScale(glm::vec3(scale, scale, current.z));
}

}  // namespace stuntway::game
