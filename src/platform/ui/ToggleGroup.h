#pragma once
// Toggles that exclude each other: turning one on turns the others of the group off. Unless
// switching off is allowed, the one that is on cannot be turned off by itself, so the group
// always keeps a choice once it has one.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyOn() const;
    /// The first toggle of the group that is on, or nullptr.
    Toggle* FirstOn() const;
    std::vector<Toggle*> Members() const;

    // Kept by Toggle::SetGroup.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// Turns every other member off, telling their listeners.
    void TurnOthersOff(Toggle& on);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace stuntway
