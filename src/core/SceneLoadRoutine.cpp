#include "core/SceneLoadRoutine.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace stuntway::game {

namespace {
// The engine reports this while a prepared scene waits for its activation.
constexpr float kPrepared = 0.9f;
}  // namespace

float SmoothedFill(float fill, float progress, float deltaSeconds) {
    const float step = kBarsPerSecond * std::max(deltaSeconds, 0.0f);
    return fill + std::clamp(progress - fill, -step, step);
}

Routine LoadSceneBehindBar(std::string sceneName, Ref<Image> bar) {
    if (bar) bar->SetFillAmount(0.0f);
    auto load = Engine::Current().Scenes().LoadSceneAsync(sceneName);
    if (!load) co_return;
    load->SetAllowActivation(false);
    // Waiting for the activation itself keeps the old scene covered until the new one is in
    // place. The scene is let in only once the bar has caught up with the preparation, so every
    // load shows its bar fill, and the build on the main thread then runs behind a full bar.
    while (!(load->Progress() >= kPrepared && load->IsDone())) {
        const float shown =
            bar ? SmoothedFill(bar->FillAmount(), load->Progress(), Time::UnscaledDelta()) : load->Progress();
        if (shown >= kPrepared - 1e-4f) {
            if (bar) bar->SetFillAmount(1.0f);
            load->SetAllowActivation(true);
        } else if (bar) {
            bar->SetFillAmount(shown);
        }
        co_await NextFrame();
    }
}

}  // namespace stuntway::game
