/*
 * Holds an on/off state, mirrors it in a graphic and negotiates changes with an optional group.
 * Clicks and both setters end in Set, which may refuse, then updates state, graphic, group and
 * listeners in that order.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiVisual.h"

namespace stuntway {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* group = group_.Get();
    // The group's only choice stays chosen until another member is turned on.
    if (!on && group && !group->allowSwitchOff && !AnotherMemberOn(*group)) return;
    // This must precede TurnOthersOff: the others may go off only because AnotherMemberOn already
    // finds this toggle on.
    isOn_ = on;
    ShowGraphic();
    if (on && group) group->TurnOthersOff(*this);
    // Runs last, so listeners find the group already settled.
    if (notify) onValueChanged.Invoke(on);
}

bool Toggle::AnotherMemberOn(const ToggleGroup& group) const {
    for (const Toggle* member : group.Members()) {
        if (member != this && member->IsOn()) return true;
    }
    return false;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = Ref<ToggleGroup>(group);
    if (!group) return;
    // Registering comes first, since the others look for this toggle among the members before they
    // agree to go off.
    group->Register(*this);
    if (isOn_) group->TurnOthersOff(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnActivate() {
    Pressable::OnActivate();
    ShowGraphic();
}

void Toggle::OnLateFrame() {
    Pressable::OnLateFrame();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

void Toggle::ShowGraphic() {
    if (UiVisual* shown = graphic.Get()) shown->SetEnabled(isOn_);
}

}  // namespace stuntway
