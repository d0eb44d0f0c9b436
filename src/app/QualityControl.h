#pragma once
// Keeps the renderer at the quality level the player chose, or, when the choice is automatic
// and a window draws, at the level the governor picks from the race's frame times. Made
// before the first scene so the first level is built at the level it will be drawn at.
#include <optional>

#include "core/QualityChoice.h"
#include "platform/render/QualityGovernor.h"

namespace stuntway {
class RenderSystem;
class StoredSettings;
}  // namespace stuntway

namespace stuntway::app {

class QualityControl {
public:
    /// `forced`: the run's --quality, over the stored choice. `budgetSeconds`: a frame's share
    /// of the display rate the loop paces to.
    QualityControl(RenderSystem& render, StoredSettings& settings, std::optional<game::QualityChoice> forced,
                   double budgetSeconds);

    /// After every frame: its work time (no pacing wait), whether it showed a race, whether a
    /// scene became active in it.
    void AfterFrame(double workSeconds, bool race, bool sceneChanged);

private:
    game::QualityChoice Choice() const;
    void Apply(QualityLevel level);

    RenderSystem& render_;
    StoredSettings& settings_;
    std::optional<game::QualityChoice> forced_;
    QualityGovernor governor_;
};

}  // namespace stuntway::app
