#pragma once
// The main menu's way into the daily calendar: its badge shows while a reward waits to be
// claimed or a claimed chest waits to be opened, read from the calendar's stored values by the calendar's own rule.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway::game {

class DailyRewardEntry : public Component {
public:
    Ref<SceneObject> readyBadge;
    /// The calendar's waiting time between claims, in hours.
    float rewardDuration = 12.0f;

    void OnActivate() override { Refresh(); }
    void OnFrame() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace stuntway::game
