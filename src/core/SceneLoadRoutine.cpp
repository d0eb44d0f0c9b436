#include "core/SceneLoadRoutine.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace stuntway::game {

float SmoothedFill(float fill, float progress, float deltaSeconds) {
    const float step = 0.5f * std::max(deltaSeconds, 0.0f);
    return fill + std::clamp(progress - fill, -step, step);
}

Routine LoadSceneBehindBar(std::string sceneName, Ref<Image> bar) {
    if (bar) bar->SetFillAmount(0.0f);
    auto load = Engine::Current().Scenes().LoadSceneAsync(sceneName);
    if (!load) co_return;
    load->SetAllowActivation(false);
    // The engine reports 0.9 while the loaded scene waits for the frame boundary; waiting for
    // the activation itself keeps the old scene covered until the new one is in place.
    while (!(load->Progress() >= 0.9f && load->IsDone())) {
        if (bar) bar->SetFillAmount(SmoothedFill(bar->FillAmount(), load->Progress(), Time::Delta()));
        load->SetAllowActivation(true);
        co_await NextFrame();
    }
}

}  // namespace stuntway::game
