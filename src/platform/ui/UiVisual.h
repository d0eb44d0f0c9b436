#pragma once
// Something an interface object shows inside its rectangle (a picture, a texture, a text), with a
// tint and a flag saying whether it catches pointers. Visuals draw only; what a press does
// belongs to the widget components on the same object or its parents.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace stuntway {

class DrawList2D;
class RectTransform;

class UiVisual : public Component {
public:
    glm::vec4 color{1.0f};
    /// Whether pointers hit this visual's rectangle (and so stop there).
    bool raycastTarget = true;

    /// Adds this visual to `list` over `rect`'s screen rectangle; `alpha` is the product of
    /// the enclosing groups' alphas.
    virtual void Paint(DrawList2D& list, const RectTransform& rect, float alpha) const = 0;

protected:
    glm::vec4 TintWith(float alpha) const { return {color.r, color.g, color.b, color.a * alpha}; }
};

}  // namespace stuntway
