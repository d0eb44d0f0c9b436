/*
 * Drives the interface from keys and gamepad. Each Update rebuilds the list of reachable widgets
 * from the layout, repairs the focus if its widget has dropped out, and then handles at most one
 * action, with cancel before direction and direction before submit. Reachability is decided by hit
 * tests at screen positions, so the layout must be current when Update runs. The list keeps
 * drawing order, and the searches for a cancel or default widget run through it backwards to
 * prefer what lies on top. Paint only reads the focus and the ring flag that Update leaves behind.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiLayout.h"

namespace stuntway {

namespace {

// A scroll view without a viewport of its own is measured by its own rectangle.
const RectTransform* ViewportOf(const ScrollRect& scroll) {
    return scroll.viewport ? scroll.viewport.Get() : scroll.Object().GetComponent<RectTransform>();
}

// A hit on a descendant counts, so a label drawn over its button does not make the button
// unreachable.
bool Hits(const UiLayout& layout, glm::vec2 point, const SceneObject& target) {
    const SceneObject* hit = layout.HitTest(point);
    return hit && (hit == &target || hit->IsDescendantOf(target));
}

// The point stays one pixel short of the right and bottom edges; the inner max keeps the bounds in
// order for a rectangle thinner than a pixel.
glm::vec2 ClampInto(glm::vec2 point, const Rect2D& rect) {
    return glm::clamp(point, rect.Min(), glm::max(rect.Min(), rect.Max() - glm::vec2(1.0f)));
}

// Topmost at its centre; inside a scroll view, the view's part nearest the centre will do.
bool IsReachable(const UiLayout& layout, const Pressable& widget, const RectTransform& rect) {
    const glm::vec2 centre = rect.ScreenRect().Center();
    if (Hits(layout, centre, widget.Object())) return true;
    const auto* scroll = widget.Object().GetComponentInParent<ScrollRect>();
    const RectTransform* view = scroll ? ViewportOf(*scroll) : nullptr;
    // This applies only when the centre lies outside the view, so a widget covered inside it stays
    // unreachable. With a view spanning y 0 to 400, a centre at 650 is tested at 399, where the
    // scroll view itself must be hit.
    return view && !view->ScreenRect().Contains(centre) &&
           Hits(layout, ClampInto(centre, view->ScreenRect()), scroll->Object());
}

// Moves the scroll view's content so that `rect` lies inside the view, as far as it fits.
void ScrollIntoView(const RectTransform& rect) {
    auto* scroll = rect.Object().GetComponentInParent<ScrollRect>();
    const RectTransform* view = scroll ? ViewportOf(*scroll) : nullptr;
    if (!view || !scroll->content) return;
    const Rect2D& inner = rect.ScreenRect();
    const Rect2D& outer = view->ScreenRect();
    glm::vec2 shift{0.0f};
    // A widget spanning 380 to 440 in a view from 100 to 400 gives a shift of -40. One that sticks
    // out at both ends is aligned by its start, because that case is tested first.
    for (int axis = 0; axis < 2; ++axis) {
        if (inner.Min()[axis] < outer.Min()[axis]) shift[axis] = outer.Min()[axis] - inner.Min()[axis];
        else if (inner.Max()[axis] > outer.Max()[axis]) shift[axis] = outer.Max()[axis] - inner.Max()[axis];
    }
    // The mask drops the axes this view does not scroll, and the scale turns pixels into content
    // units: -40 pixels at scale 2 move the content by -20.
    const glm::vec2 mask{scroll->horizontal ? 1.0f : 0.0f, scroll->vertical ? 1.0f : 0.0f};
    const glm::vec2 scale = scroll->content->ScreenScale();
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    // Screen y grows downwards as the anchored position's does.
    scroll->content->anchoredPosition += shift / scale * mask;
    // Scrolling still under way could carry the widget out of sight again.
    scroll->StopMovement();
}

struct Direction {
    bool any = false;
    glm::vec2 step{0.0f};
};

// Opposite keys cancel out and two axes combine into a diagonal. A key and a stick push in the
// same frame add up to 2, which Move normalises away but Nudge receives as it is.
Direction PressedDirection(const Input& in, glm::ivec2 stickEdge) {
    const bool pad = in.GamepadConnected();
    const auto pressed = [&](Key key, GamepadButton button) {
        return in.Pressed(key) || (pad && in.Pressed(button));
    };
    glm::vec2 step{0.0f};
    if (pressed(Key::Up, GamepadButton::DPadUp)) step.y -= 1.0f;
    if (pressed(Key::Down, GamepadButton::DPadDown)) step.y += 1.0f;
    if (pressed(Key::Left, GamepadButton::DPadLeft)) step.x -= 1.0f;
    if (pressed(Key::Right, GamepadButton::DPadRight)) step.x += 1.0f;
    step += glm::vec2(stickEdge);
    return {step != glm::vec2(0.0f), step};
}

glm::ivec2 StickDirection(const Input& in) {
    // Reporting a centred stick for a missing gamepad also clears the remembered position, so a
    // push after reconnecting counts as new.
    if (!in.GamepadConnected()) return {0, 0};
    const auto sign = [](float v) { return v > FocusNavigator::kStickPress ? 1 : v < -FocusNavigator::kStickPress ? -1 : 0; };
    return {sign(in.Axis(GamepadAxis::LeftX)), sign(in.Axis(GamepadAxis::LeftY))};
}

}  // namespace

// Cancel widgets are listed even when they are not navigable, so Update filters the list again
// before moving the focus. The cheap tests come first, since IsReachable runs hit tests on the
// layout.
std::vector<Pressable*> FocusNavigator::Reachable(const UiLayout& layout) const {
    std::vector<Pressable*> found;
    for (const UiNode& node : layout.Nodes()) {
        SceneObject* object = node.object.Get();
        const RectTransform* rect = node.rect.Get();
        if (!object || !rect || !object->ActiveInHierarchy() || rect->ScreenRect().Empty()) continue;
        auto* widget = object->GetComponent<Pressable>();
        if (!widget || !widget->IsActiveAndEnabled() || !widget->IsInteractable()) continue;
        if ((widget->navigable || widget->cancel) && IsReachable(layout, *widget, *rect)) found.push_back(widget);
    }
    return found;
}

void FocusNavigator::Update(const Input& input, const UiLayout& layout) {
    // A pointer press hides the ring but leaves the focus where it is.
    if (input.AnyPointerPressed()) ringShown_ = false;
    const glm::ivec2 stick = StickDirection(input);
    // The stick moves the focus once per push, like a d-pad press.
    const glm::ivec2 stickEdge{stick.x != stick_.x ? stick.x : 0, stick.y != stick_.y ? stick.y : 0};
    // Stored before any of the returns below, so a held stick is never taken for a new push.
    // Readings of 0, 1, 1, 0 on one axis give edges of 0, 1, 0, 0.
    stick_ = stick;

    const std::vector<Pressable*> all = Reachable(layout);
    std::vector<Pressable*> navigable;
    for (Pressable* widget : all) {
        if (widget->navigable) navigable.push_back(widget);
    }
    // The focus is repaired before the keys are read, so a press in this frame already acts on the
    // new widget.
    if (!focused_ || std::find(navigable.begin(), navigable.end(), focused_.Get()) == navigable.end())
        Refocus(navigable);

    const bool pad = input.GamepadConnected();
    if (input.Pressed(Key::Escape) || (pad && input.Pressed(GamepadButton::East))) {
        // The topmost cancel widget: a dialogue's close before the screen's back under it.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->cancel) {
                (*it)->Submit();
                break;
            }
        }
        // Cancel uses up the frame even when no cancel widget was found; arrows and submit keys
        // pressed with it are ignored.
        return;
    }
    const Direction direction = PressedDirection(input, stickEdge);
    if (direction.any) {
        ringShown_ = true;
        Pressable* current = focused_.Get();
        // Only a purely horizontal press can change a widget's value; a diagonal one goes straight
        // to Move.
        const int sideways = direction.step.y == 0.0f ? static_cast<int>(direction.step.x) : 0;
        // When Nudge returns true the widget has used the press, and the focus stays.
        if (current && sideways != 0 && current->Nudge(sideways)) return;
        Move(direction.step, navigable);
        return;
    }
    const bool submit = input.Pressed(Key::Enter) || input.Pressed(Key::Space) ||
                        (pad && input.Pressed(GamepadButton::South));
    // The focus is empty when nothing navigable is reachable, and then the ring stays hidden too.
    if (submit && focused_) {
        ringShown_ = true;
        focused_->Submit();
    }
}

void FocusNavigator::Refocus(const std::vector<Pressable*>& reachable) {
    // Cleared first, so an empty list leaves no focus rather than an unreachable one.
    focused_.Reset();
    if (reachable.empty()) return;
    // Searching from the end gives the default widget drawn last, such as a dialogue's over the
    // screen's. The fallback is the first widget drawn.
    const auto chosen = std::find_if(reachable.rbegin(), reachable.rend(),
                                     [](const Pressable* widget) { return widget->defaultFocus; });
    Focus(chosen != reachable.rend() ? **chosen : *reachable.front());
}

// The nearest widget ahead, sideways distance counting double so that a widget straight ahead
// wins over a closer one off to the side.
void FocusNavigator::Move(glm::vec2 direction, const std::vector<Pressable*>& reachable) {
    Pressable* current = focused_.Get();
    if (!current) return;
    const glm::vec2 from = current->Object().GetComponent<RectTransform>()->ScreenRect().Center();
    // The direction must not be zero, which Update ensures by testing `any` before it calls Move.
    const glm::vec2 ahead = glm::normalize(direction);
    Pressable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Pressable* widget : reachable) {
        if (widget == current) continue;
        const glm::vec2 offset = widget->Object().GetComponent<RectTransform>()->ScreenRect().Center() - from;
        const float along = glm::dot(offset, ahead);
        // Skips widgets behind the current one or level with it, within a pixel.
        if (along <= 1.0f) continue;
        const float sideways = std::abs(offset.x * ahead.y - offset.y * ahead.x);
        // Moving right, a widget offset by (200, 0) scores 200, while one at (100, 60) scores 100
        // + 2 * 60 = 220 and loses. The strict comparison below leaves a tie to the widget drawn
        // first.
        const float score = along + 2.0f * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = widget;
        }
    }
    // With nothing ahead the focus stays put; it does not wrap round.
    if (best) Focus(*best);
}

void FocusNavigator::Focus(Pressable& widget) {
    focused_ = widget.Self<Pressable>();
    if (const auto* rect = widget.Object().GetComponent<RectTransform>()) ScrollIntoView(*rect);
}

void FocusNavigator::Paint(DrawList2D& list) const {
    // The focused widget may have gone or been deactivated since the last Update.
    if (!ringShown_ || !focused_ || !focused_->Object().ActiveInHierarchy()) return;
    const auto* rect = focused_->Object().GetComponent<RectTransform>();
    if (!rect) return;
    // A dark edge round a light ring reads on any background.
    const auto ring = [&](Rect2D r, float width, glm::vec4 color) {
        // The top and bottom strips include the corners and the side strips leave them out, so a
        // translucent colour is not blended twice there.
        list.AddRect({r.x - width, r.y - width, r.width + 2 * width, width}, color);
        list.AddRect({r.x - width, r.Bottom(), r.width + 2 * width, width}, color);
        list.AddRect({r.x - width, r.y, width, r.height}, color);
        list.AddRect({r.Right(), r.y, width, r.height}, color);
    };
    Rect2D outer = rect->ScreenRect();
    // Clipping first puts the ring round the part that can be seen, not round edges hidden by a
    // scroll view.
    if (rect->IsClipped()) outer = Rect2D::Intersect(outer, rect->ClipRect());
    ring(outer, kRingWidth, glm::vec4(1.0f, 0.93f, 0.35f, 1.0f));
    // The light ring's outer bounds, so that the dark edge starts where it ends. For a widget from
    // x 100 to 150 the light ring reaches 95 and 155, and the dark one 93 and 157.
    const Rect2D edge{outer.x - kRingWidth, outer.y - kRingWidth, outer.width + 2 * kRingWidth,
                      outer.height + 2 * kRingWidth};
    ring(edge, 2.0f, glm::vec4(0.05f, 0.05f, 0.08f, 0.9f));
}

}  // namespace stuntway
