/*
 * Keeps the list of member toggles in joining order and switches the rest off when one goes on.
 * The rule about keeping a choice is enforced in Toggle, which reads Members and allowSwitchOff.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace stuntway {

bool ToggleGroup::AnyOn() const {
    return FirstOn() != nullptr;
}

Toggle* ToggleGroup::FirstOn() const {
    for (const auto& toggle : toggles_) {
        if (toggle && toggle->IsOn()) return toggle.Get();
    }
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> members;
    for (const auto& toggle : toggles_) {
        // Entries whose toggle is gone are skipped, so callers get no null pointers.
        if (toggle) members.push_back(toggle.Get());
    }
    return members;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Dropping dead entries here keeps the list from growing; the check below keeps each toggle
    // listed once.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on) {
    // A listener may change the group; work on a copy.
    for (Toggle* other : Members()) {
        // Goes through the notifying setter, even when the first toggle was changed without
        // notification.
        if (other != &on) other->SetIsOn(false);
    }
}

}  // namespace stuntway
