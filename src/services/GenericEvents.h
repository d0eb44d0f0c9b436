#pragma once
// Actions the scene binds to an object being shown and hidden.
#include "platform/engine/Component.h"
#include "platform/engine/SceneEvent.h"

namespace stuntway::game {

class GenericEvents : public Component {
public:
    SceneEvent<> onEnable;
    SceneEvent<> onDisable;

    void OnActivate() override { onEnable.Invoke(); }
    void OnDeactivate() override { onDisable.Invoke(); }
};

}  // namespace stuntway::game
