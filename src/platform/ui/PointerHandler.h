#pragma once
// What interface components implement to hear pointers. The UiSystem hit-tests each pointer and
// delivers to the components of the hit object or, when it has none, of its nearest ancestor
// that has some:
// - enter / exit: to every handler object on the way from the hit object up, as the pointer
//   comes over and leaves them (a touch leaves everything when it lifts);
// - down: to the nearest handler object; up: to the same object, wherever the pointer lifts;
// - click: after up, when the pointer lifts over the object it went down on and no drag began.
// Drags go to the nearest DragHandler above the pressed object once the pointer has moved past
// the handler's threshold; a drag that begins cancels the click.
#include <glm/glm.hpp>

namespace stuntway {

struct PointerEvent {
    /// 0 is the mouse; touches and scripted taps have their own ids.
    int pointerId = 0;
    /// Screen pixels, origin top-left.
    glm::vec2 position{0.0f};
    /// Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    /// Movement since the previous event of this pointer, in screen pixels.
    glm::vec2 delta{0.0f};
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

class DragHandler {
public:
    /// Movement in screen pixels a press needs before a drag begins.
    static constexpr float kDefaultThreshold = 10.0f;

    virtual ~DragHandler() = default;
    virtual float DragThreshold() const { return kDefaultThreshold; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace stuntway
