#pragma once
// The shared part of widgets a player presses (buttons, toggles, sliders): the interactable
// flag, which pointers are over it and holding it, whether it is the selection, and the sprite
// its target image shows for the resulting state. The normal sprite is the image's own sprite;
// the four state sprites are a set that skins swap as a whole, and a state without a sprite shows
// the normal one.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerHandler.h"

namespace stuntway {

class Image;

enum class PressState { Normal, Highlighted, Pressed, Selected, Disabled };

/// The sprites of the states other than normal, in this order.
struct StateSprites {
    SpritePtr highlighted;
    SpritePtr pressed;
    SpritePtr selected;
    SpritePtr disabled;
};

class Pressable : public Component, public PointerHandler {
public:
    /// The image whose sprite follows the state; empty: the Image on the same object, if any.
    Ref<Image> targetImage;
    StateSprites sprites;
    /// The arrow keys and the gamepad may move the focus onto it (FocusNavigator.h). Widgets
    /// with keys of their own, such as the driving pedals, are left out.
    bool navigable = true;
    /// Takes the focus when nothing reachable has it.
    bool defaultFocus = false;
    /// Escape and the gamepad's B press it: the screen's back or close button.
    bool cancel = false;

    /// Return or the gamepad's A on the focused widget: a click, when interactable.
    virtual void Submit() { OnPointerClick({}); }
    /// Left (-1) or right (+1) on the focused widget; true when the widget used it.
    virtual bool Nudge(int) { return false; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable, and every enclosing canvas group allows interaction.
    bool IsInteractable() const;

    /// Disabled, else pressed (held by a pointer that is over it), else selected, else
    /// highlighted (a pointer over it), else normal.
    PressState State() const;
    /// Some pointer went down on it and has not lifted yet, wherever it is now.
    bool IsHeld() const { return !holding_.empty(); }
    bool IsHovered() const { return !hovering_.empty(); }
    bool IsSelected() const { return selected_; }
    /// Set by the pointer router as presses move the selection.
    void SetSelected(bool selected);
    /// The state's own sprite; nullptr for normal and for states without one (the image's own
    /// sprite shows).
    SpritePtr SpriteFor(PressState state) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    /// Canvas groups can change interaction without telling anyone: the state is refreshed here.
    void OnLateFrame() override { ApplyState(); }
    void OnActivate() override { ApplyState(); }
    void OnDeactivate() override;

protected:
    /// Shows the current state's sprite on the target image.
    void ApplyState();

private:
    std::vector<int> holding_;
    std::vector<int> hovering_;
    bool interactable_ = true;
    bool selected_ = false;
};

}  // namespace stuntway
