/*
 * Times a run from the start signal to the finish line by counting fixed physics steps. The start
 * loads the best splits and ghost to race against; each step then advances the clock, samples the
 * car's pose at intervals and tests its last movement against the gates not yet passed. The finish
 * stops the clock, works out the medal and offers the time to the record book, storing the ghost
 * only for a new best. The running flag guards each stage, so steps and finishes outside a run do
 * nothing.
 */
#include "track/RaceRecorder.h"

#include <cmath>

#include "core/BestTimes.h"
#include "core/GameManager.h"
#include "core/PlayerTrackRun.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "track/GhostShelf.h"
#include "track/LevelManager.h"
#include "track/LevelRaceInfo.h"

namespace stuntway::game {

namespace {
// A gate is passed within this much of its height above and below, as a car bounces over it.
constexpr float kGateHeightSlack = 2.0f;

Pose PoseOf(const SceneObject& car) {
    return {car.Position(), car.Rotation()};
}

SceneObject* ActivePlayer() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->GiveMeActivePlayer() : nullptr;
}

// The screens' titles hold spaces ("NO MEDAL"); a trace argument is one word.
std::string_view MedalName(Medal medal) {
    switch (medal) {
        case Medal::Gold:
            return "Gold";
        case Medal::Silver:
            return "Silver";
        case Medal::Bronze:
            return "Bronze";
        case Medal::None:
            break;
    }
    return "None";
}
}  // namespace

// The prefix keeps a player's track apart from a level whose id has the same text: track "loop" is
// booked as "track:loop".
std::string RecordName(const LevelRaceInfo& level) {
    return level.playerTrack.empty() ? LevelIdText(level.level) : "track:" + level.playerTrack;
}

// Works in the gate's own axes, where the gate is the plane z = 0 and only movement from negative
// to positive z counts. Ending exactly on the plane counts and starting on it does not, so a
// crossing split over two steps is seen once.
bool CrossesGate(const Box& gate, glm::vec3 from, glm::vec3 to) {
    const glm::quat toLocal = glm::inverse(gate.rotation);
    const glm::vec3 a = toLocal * (from - gate.center);
    const glm::vec3 b = toLocal * (to - gate.center);
    if (!(a.z < 0.0f && b.z >= 0.0f)) return false;
    // The share of the step at which the plane is met: from z = -1 to z = 3 it is -1 / (-1 - 3) =
    // 0.25. The test above ensures that the divisor is not zero. Testing the point there, not the
    // end of the step, keeps a fast car from missing the gate.
    const float t = a.z / (a.z - b.z);
    const glm::vec3 at = a + (b - a) * t;
    return std::abs(at.x) <= gate.halfExtents.x && std::abs(at.y) <= gate.halfExtents.y + kGateHeightSlack;
}

void RaceRecorder::OnActivate() {
    started_ = GameManager::GameStartEvent.Subscribe([this] { Begin(); });
}

void RaceRecorder::OnDeactivate() {
    started_.Release();
}

void RaceRecorder::Begin() {
    // A second start signal (a second chance) goes on with the same run.
    if (running_ || result_.finished) return;
    LevelManager* levels = LevelManager::instance.Get();
    SceneObject* active = levels ? levels->ActiveLevel() : nullptr;
    level_ = active ? active->GetComponent<LevelRaceInfo>() : nullptr;
    if (!level_) {
        Log().warn("[race] the live level has no race information; the run is not timed");
        return;
    }
    const std::string name = RecordName(*level_);
    // Best splits and ghost are read now, so a new best stored at the finish does not change what
    // this run was raced against.
    if (const LevelBestTime* best = BestTimeBook::Of(Engine::Current()).Find(name)) bestSplits_ = best->splits;
    const GhostShelf& shelf = GhostShelf::Of(Engine::Current());
    ghost_ = level_->playerTrack.empty() ? shelf.Load(level_->level) : shelf.LoadTrack(level_->playerTrack);
    passed_.assign(level_->checkpoints.size(), false);
    running_ = true;
    if (SceneObject* car = ActivePlayer()) {
        // The pose at time zero; later samples follow at whole intervals.
        recording_.Add(PoseOf(*car));
        lastPosition_ = car->Position();
    }
}

void RaceRecorder::OnPhysicsStep() {
    if (!running_ || (TimeManager::Instance && TimeManager::Instance->Paused())) return;
    // The clock goes on even when no active car is found; only sampling and gates are skipped.
    seconds_ += Time::FixedDelta();
    ++steps_;
    SceneObject* car = ActivePlayer();
    if (!car) return;
    // Rounded to whole steps, and at least one, because a zero would break the remainder below.
    const int stepsPerSample = std::max(1, static_cast<int>(std::lround(GhostRecording::kSampleSeconds / Time::FixedDelta())));
    if (steps_ % stepsPerSample == 0) recording_.Add(PoseOf(*car));
    PassGates(car->Position());
}

void RaceRecorder::PassGates(glm::vec3 position) {
    // Without an earlier position the movement has no length and cannot cross a gate.
    const glm::vec3 from = lastPosition_.value_or(position);
    lastPosition_ = position;
    for (std::size_t i = 0; i < passed_.size(); ++i) {
        if (passed_[i] || !CrossesGate(level_->checkpoints[i], from, position)) continue;
        passed_[i] = true;
        // Splits are numbered in the order gates are passed, not by their place in the level's
        // list, and are compared with the best run's split of the same number. A second split of
        // 11.5 against a best of 12.0 raises (1, -0.5).
        const int order = static_cast<int>(splits_.size());
        splits_.push_back(seconds_);
        if (static_cast<std::size_t>(order) >= bestSplits_.size()) {
            TraceEvent("CheckpointSplit", {order, seconds_});
            continue;
        }
        const float behind = seconds_ - bestSplits_[order];
        TraceEvent("CheckpointSplit", {order, seconds_, behind});
        SplitPassed.Raise(order, behind);
    }
}

void RaceRecorder::CrossFinish() {
    if (!running_) return;
    // Cleared first, so crossing the line again cannot book the run twice.
    running_ = false;
    // Closes the recording at the finish, which rarely falls on a sampling step.
    if (SceneObject* car = ActivePlayer()) recording_.Add(PoseOf(*car));
    result_.finished = true;
    result_.seconds = seconds_;
    result_.medal = MedalFor(seconds_, level_->medals);
    BestTimeBook& book = BestTimeBook::Of(Engine::Current());
    const std::string name = RecordName(*level_);
    const PlayerTrackRun* trial = PlayerTrackRun::Live();
    // A trial that keeps no record still gets its time and medal, and shows the stored best, but
    // leaves the book and the ghost alone.
    if (trial && !trial->Track().keepsRecord) {
        if (const LevelBestTime* best = book.Find(name)) result_.best = best->seconds;
        return;
    }
    result_.newBest = book.Offer(name, {.seconds = seconds_, .splits = splits_});
    if (result_.newBest) {
        TraceEvent("NewBestTime", {seconds_, MedalName(result_.medal)});
        GhostShelf& shelf = GhostShelf::Of(Engine::Current());
        if (level_->playerTrack.empty()) {
            shelf.Store(level_->level, recording_);
        } else {
            shelf.StoreTrack(level_->playerTrack, recording_);
        }
    }
    // Looked up after the offer, so a new best is reported as its own best time.
    if (const LevelBestTime* best = book.Find(name)) result_.best = best->seconds;
}

}  // namespace stuntway::game
