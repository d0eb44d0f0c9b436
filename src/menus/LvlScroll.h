#pragma once
// Moves a level panel's scrolling content on activation so that the newest open level of the
// current mode is in view: a number of steps looked up from the open-level index, each step
// `distFactor` units plus a small correction that grows with the count.
#include <memory>
#include <optional>

#include "core/DataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class RectTransform;
}

namespace stuntway::game {

class LvlScroll : public Component {
public:
    std::shared_ptr<DataManager> database;
    float distFactor = -1100.0f;

    /// The scroll steps for open-level index `n` of `mode`; nullopt for an unknown mode.
    static std::optional<int> StepsFor(GameSetting mode, int n);

    void OnCreate() override;
    void OnActivate() override;

    int Multiplyer() const { return _multiplyer; }

private:
    Ref<RectTransform> _myTransform;
    int _multiplyer = 0;
};

}  // namespace stuntway::game
