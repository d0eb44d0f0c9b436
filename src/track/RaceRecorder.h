#pragma once
// The race clock of a level run and what it keeps of the run: from the start signal it counts
// the physics steps of race time (not while the countdown is held), samples the player's car
// into a ghost recording, and notes the time at each checkpoint gate the car passes, raising
// SplitPassed against the best run's time there. When the car crosses the finish it books the
// result: the medal earned, and a new best time with its splits and ghost when it beats the
// best (or is the first).
#include <optional>
#include <vector>

#include "core/Medals.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "track/GhostRecording.h"

namespace stuntway::game {

class LevelRaceInfo;

struct RaceResult {
    bool finished = false;
    float seconds = 0.0f;
    Medal medal = Medal::None;
    bool newBest = false;
    /// The best time after this run: this run's when it is a new best.
    std::optional<float> best;
};

class RaceRecorder : public Component {
public:
    static inline Ref<RaceRecorder> Instance;
    /// A checkpoint gate passed: its place in passing order (from 0) and the seconds against the
    /// best run at the same gate, negative when ahead. Raised only when the best run has a time
    /// there.
    static inline Event<int, float> SplitPassed;

    void OnCreate() override { Instance = Self<RaceRecorder>(); }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPhysicsStep() override;

    /// The player's car has crossed the finish line: the clock stops and the run is booked.
    void CrossFinish();

    bool Running() const { return running_; }
    float RaceSeconds() const { return seconds_; }
    const RaceResult& Result() const { return result_; }
    const GhostRecording& Recording() const { return recording_; }
    /// The best run before this one, to race against; nullptr when there is none.
    const GhostRecording* Ghost() const { return ghost_ ? &*ghost_ : nullptr; }
    const std::vector<float>& Splits() const { return splits_; }

private:
    void Begin();
    void PassGates(glm::vec3 position);

    Ref<LevelRaceInfo> level_;
    bool running_ = false;
    int steps_ = 0;
    float seconds_ = 0.0f;
    GhostRecording recording_;
    std::optional<GhostRecording> ghost_;
    std::vector<float> bestSplits_;
    std::vector<float> splits_;
    std::vector<bool> passed_;
    std::optional<glm::vec3> lastPosition_;
    RaceResult result_;
    Subscription started_;
};

}  // namespace stuntway::game
