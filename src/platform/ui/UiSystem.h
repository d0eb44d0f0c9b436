#pragma once
// The interface's place in the frame. At input time it lays out every canvas, routes the
// frame's pointers (mouse, touches, scripted taps: all the same path) to the widgets and moves
// the keyboard and gamepad focus (FocusNavigator.h); when the
// renderer collects the 2D layer it lays out again, so changes made during the frame show, and
// paints the canvases in sort order. Headless there is no 2D layer to paint, but layout and
// pointer events run just the same.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiLayout.h"

namespace stuntway {

class DrawList2D;
class Pressable;

class UiSystem : public EngineSystem {
public:
    /// Pointer ids used by TapObject: one per tap within a frame, far from the mouse (0) and
    /// from touch ids.
    static constexpr int kFirstTapPointerId = 1 << 20;
    static constexpr int kTapPointerIds = 64;
    /// The interface's place among the 2D layer's painters.
    static constexpr int kPaintOrder = 100;

    /// The running engine's interface system, or nullptr.
    static UiSystem* Current();

    void OnAttach(Engine& engine) override;
    void OnInput() override;
    void OnRender() override;
    void OnSceneActivated(Scene& scene) override;

    /// Lays out every canvas for the current screen size now.
    void UpdateLayout();
    const UiLayout& Layout() const { return layout_; }
    /// The topmost raycast target at `screenPoint` (pixels, origin top-left), freshly laid out.
    SceneObject* HitTest(glm::vec2 screenPoint);
    /// Feeds a press and release at the centre of `object`'s rectangle, delivered at the next
    /// frame's input like any pointer. False (and nothing fed) when the object is inactive, has
    /// no rectangle on an active canvas, or something else is on top at that point.
    /// Why a tap on `object` would not reach it ("covered by 'X'", ...); empty when it would.
    std::string TapProblem(SceneObject& object);
    [[nodiscard]] bool TapObject(SceneObject& object);

    /// The last interactable widget pressed, or nullptr.
    Pressable* Selected() const { return router_.Selected(); }
    const PointerRouter& Router() const { return router_; }
    /// The keyboard and gamepad focus.
    const FocusNavigator& Focus() const { return focus_; }

    /// Lays out and adds every canvas to `list`, lowest sort order first.
    void Paint(DrawList2D& list);

private:
    void EnsurePainter();

    Engine* engine_ = nullptr;
    UiLayout layout_;
    PointerRouter router_;
    FocusNavigator focus_;
    Subscription painter_;
    int tapsFed_ = 0;
};

}  // namespace stuntway
