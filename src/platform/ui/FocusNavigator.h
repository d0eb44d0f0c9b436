#pragma once
// Playing without a pointer: one widget of the interface holds the focus, the arrow keys, the
// gamepad's d-pad and left stick move it to the nearest reachable widget in that direction,
// Return, Space and the gamepad's A press it, and Escape and B press the screen's cancel
// widget. Left and right on a slider move its value instead of the focus.
//
// A widget is reachable when it is active, interactable, navigable and the topmost thing at
// its centre, so a dialogue over a screen keeps the focus inside the dialogue. A widget
// scrolled out of its scroll view counts as reachable when the view is; focusing it scrolls it
// into sight. When the focused widget stops being reachable, the default widget (or the first
// reachable one) takes over. The focus ring shows from the first key or gamepad press until
// the next pointer press.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Ref.h"
#include "platform/render/Rect2D.h"

namespace stuntway {

class DrawList2D;
class Input;
class Pressable;
class UiLayout;

class FocusNavigator {
public:
    /// The ring's thickness in pixels, drawn just outside the widget's rectangle.
    static constexpr float kRingWidth = 5.0f;
    /// Stick deflection that counts as a press of the d-pad.
    static constexpr float kStickPress = 0.5f;

    /// Applies this frame's keys and gamepad to the widgets of `layout`.
    void Update(const Input& input, const UiLayout& layout);
    /// Paints the ring round the focused widget when it shows.
    void Paint(DrawList2D& list) const;

    Pressable* Focused() const { return focused_.Get(); }
    bool RingShown() const { return ringShown_; }
    /// Every widget the focus can reach now, in drawing order.
    std::vector<Pressable*> Reachable(const UiLayout& layout) const;

private:
    void Refocus(const std::vector<Pressable*>& reachable);
    void Move(glm::vec2 direction, const std::vector<Pressable*>& reachable);
    void Focus(Pressable& widget);

    Ref<Pressable> focused_;
    bool ringShown_ = false;
    glm::ivec2 stick_{0};
};

}  // namespace stuntway
