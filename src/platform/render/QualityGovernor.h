#pragma once
// Picks the quality level from how long frames take on this machine, and steps down when they
// run long. The first window of judged frames picks the highest level predicted to fit the
// budget, from the measured cost of the level it was drawn at and the levels' relative costs;
// after that a window whose slow frames run over the budget steps one level down. It never
// steps up on its own: a level that flickers between two pictures is worse than either.
//
//   QualityGovernor governor(stored, {.budgetSeconds = 0.015});
//   governor.OnFrame(workSeconds, judged);   // every frame; judged: a race, past its load
//   render.SetQualityLevel(governor.Level());
#include <vector>

#include "platform/render/RenderQuality.h"

namespace stuntway {

struct QualityGovernorSettings {
    /// A frame whose work takes longer runs long.
    double budgetSeconds = 0.015;
    /// Judged frames skipped after a start, a scene change or a step (loads, shader builds).
    int settleFrames = 60;
    /// Judged frames looked at together.
    int windowFrames = 120;
    /// The share of a window's frames that must fit the budget (the 90th percentile).
    double fitShare = 0.9;
};

class QualityGovernor {
public:
    explicit QualityGovernor(QualityLevel start, QualityGovernorSettings settings = {});

    /// One frame's work time; `judged` false for frames that say nothing of a race's cost (a
    /// menu, a loading frame), which are not counted.
    void OnFrame(double workSeconds, bool judged);
    /// The frames from here on belong to a new scene: settle before judging again.
    void Restart();
    QualityLevel Level() const { return level_; }
    /// Whether the first window has picked a level.
    bool Picked() const { return picked_; }
    /// The slow frame (at the fit share) of the last window judged, seconds; 0 before one.
    double LastSlowFrame() const { return lastSlow_; }

    /// A level's frame cost relative to the highest's (as measured by the render bench).
    static double RelativeCost(QualityLevel level);

private:
    void Judge();

    QualityGovernorSettings settings_;
    QualityLevel level_;
    bool picked_ = false;
    double lastSlow_ = 0.0;
    int settling_ = 0;
    std::vector<double> window_;
};

}  // namespace stuntway
