/*
 * Shows each split the race recorder reports, coloured by its sign, and hides it after a delay.
 * The subscription lasts from activation to deactivation.
 */
#include "hud/SplitDisplay.h"

#include <cmath>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "track/RaceRecorder.h"

namespace stuntway::game {

std::string FormatSplit(float seconds) {
    const char sign = seconds < 0.0f ? '-' : '+';
    // Rounding comes before the split into units, so 59.999 becomes 6000 and reads "+1:00.00", not
    // "+60.00". 62.3 gives 6230: 1 minute, 2 seconds, 30 hundredths.
    const long hundredths = std::lround(std::abs(static_cast<double>(seconds)) * 100.0);
    if (hundredths < 6000) return fmt::format("{}{}.{:02d}", sign, hundredths / 100, hundredths % 100);
    return fmt::format("{}{}:{:02d}.{:02d}", sign, hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
}

void SplitDisplay::OnActivate() {
    split_ = RaceRecorder::SplitPassed.Subscribe([this](int, float seconds) { ShowSplit(seconds); });
    if (splitText) splitText->Object().SetActive(false);
}

void SplitDisplay::OnDeactivate() {
    split_.Release();
}

void SplitDisplay::ShowSplit(float seconds) {
    if (!splitText) return;
    splitText->text = FormatSplit(seconds);
    splitText->color = seconds < 0.0f ? aheadColour : behindColour;
    splitText->Object().SetActive(true);
    // Without this, the hide timer of an earlier split would cut the new one short.
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideLater());
}

Routine SplitDisplay::HideLater() {
    co_await Seconds(kShownSeconds);
    if (splitText) splitText->Object().SetActive(false);
}

}  // namespace stuntway::game
