#pragma once
// A pressable with an on/off state that flips on click. Its `graphic` (a tick, a marker) is
// enabled exactly while it is on. In a group it follows the group's rules (ToggleGroup.h).
#include "platform/engine/Ref.h"
#include "platform/engine/SceneEvent.h"
#include "platform/ui/Pressable.h"

namespace stuntway {

class ToggleGroup;
class UiVisual;

class Toggle : public Pressable {
public:
    /// Called with the new state whenever it changes through SetIsOn or a click.
    SceneEvent<bool> onValueChanged;
    Ref<UiVisual> graphic;

    bool IsOn() const { return isOn_; }
    /// Changes the state and tells the listeners when it changed; a group may refuse to let
    /// its last toggle go off.
    void SetIsOn(bool on);
    /// Changes the state without telling this toggle's listeners (the group's others still are).
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const { return group_.Get(); }
    /// Joins `group` (nullptr leaves the current one). Joining while on turns the others off.
    void SetGroup(ToggleGroup* group);

    /// Flips the state when interactable.
    void OnPointerClick(const PointerEvent& event) override;
    void OnActivate() override;
    /// The graphic may be wired after activation; it is brought in line here.
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    bool AnotherMemberOn(const ToggleGroup& group) const;
    void ShowGraphic();

    Ref<ToggleGroup> group_;
    bool isOn_ = false;
};

}  // namespace stuntway
