#pragma once
// Turns the frame's pointers into pointer and drag events on interface objects (the rules are in
// PointerHandler.h). Every pointer is tracked on its own, so several fingers can hold several
// widgets at once. It also keeps the selection: the last interactable widget pressed.
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/PointerHandler.h"

namespace stuntway {

class Pressable;
class UiLayout;

class PointerRouter {
public:
    /// Delivers the events of `pointers` (this frame's state) against `layout`.
    void Route(const std::vector<Pointer>& pointers, const UiLayout& layout);
    /// Ends every tracked pointer: up and end-of-drag to what was pressed, exits, no clicks.
    void CancelAll();

    Pressable* Selected() const { return selected_.Get(); }

private:
    struct Track {
        std::vector<Ref<SceneObject>> hovered;
        Ref<SceneObject> pressed;
        Ref<SceneObject> dragged;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool isPressed = false;
        bool dragging = false;
        bool clickEligible = false;
    };

    void RouteOne(const Pointer& pointer, Track& track, const UiLayout& layout);
    void UpdateHover(Track& track, SceneObject* hit, const PointerEvent& event);
    void Press(Track& track, SceneObject* hit, const PointerEvent& event);
    void Move(Track& track, const PointerEvent& event);
    void Release(Track& track, SceneObject* hit, const PointerEvent& event);
    void Select(SceneObject* pressed);

    std::unordered_map<int, Track> tracks_;
    Ref<Pressable> selected_;
};

}  // namespace stuntway
