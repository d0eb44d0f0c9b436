#include "track/TrackLayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <spdlog/fmt/fmt.h>

#include "platform/anim/PathCurve.h"
#include "track/AiRoutePlacer.h"
#include "track/RacingLinePlanner.h"
#include "track/ScriptedSectionShapes.h"

namespace stuntway::game {
namespace {

constexpr float kGravity = 9.81f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How far past a gap's far edge the whole car must fly before it stands on the road.
constexpr float kLandingMargin = 2.5f;
// What a car is planned to reach at a lip, over the speed that only just clears the gap.
constexpr float kLaunchSpare = 1.1f;
constexpr float kRailThickness = 0.3f;
// Each road piece sits this much lower than the one before it. A wheel's cast that meets two
// abutting boxes of the same height can catch the far box's front edge and be thrown sideways;
// a step down in the driving direction it rolls over.
constexpr float kSeamStep = 0.0015f;
// Scripted jumps: the take-off volume's depth, how far before the lip the carried arc begins
// and past the far edge it ends, the landing road laid after it, and from which length a jump
// gets a second camera station.
constexpr float kJumpTriggerDepth = 2.0f;
constexpr float kJumpRunIn = 3.0f;
constexpr float kJumpRunOut = 3.0f;
constexpr float kClosingRunOut = 8.0f;
constexpr float kLandingRoad = 50.0f;
constexpr float kTwoStationLength = 20.0f;
// The share of a jump's arc after which its second station takes over (as the jump trigger has it).
constexpr float kSecondStationAt = 0.4f;
// A coaster gets a camera station for each stretch of about this length of its way, checked
// a few metres into the stretches beside it.
constexpr float kCoasterStretch = 20.0f;
constexpr float kCutOverlap = 5.0f;
// A station must show the car this large everywhere it films it: a jump is filmed at the jump
// trigger's field of view, a coaster's first stretch while the view eases from the run-up's
// wide one to the ride's, the rest near the ride's.
constexpr int kFilmedSamples = 40;
constexpr Framing kJumpFraming{.fovDegrees = 50.0f};
constexpr Framing kCoasterEntryFraming{.fovDegrees = 72.0f};
constexpr Framing kCoasterFraming{.fovDegrees = 56.0f};
// The fly-over: legs over the track, where it ends in the car's frame (behind and above it,
// near the chase camera's own place) and how near it may come to the car.
constexpr int kFlyOverLegs = 5;
constexpr glm::vec3 kFlyOverEnd{0.0f, 3.0f, -9.0f};
constexpr glm::vec3 kFlyOverAim{0.0f, 1.0f, 14.0f};  // the road ahead of the car, as the chase camera sees it
constexpr float kFlyOverCarClearance = 4.0f;
// Points of the fly-over handed to the scenery as places to keep clear of.
constexpr int kFlyOverViewpoints = 80;

// 0 to 1 with level ends: how slopes and climbing curves take their rise.
float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 Forward(float heading) {
    return {std::sin(heading), 0.0f, std::cos(heading)};
}
glm::vec3 Right(float heading) {
    return {std::cos(heading), 0.0f, -std::sin(heading)};
}

glm::quat Basis(glm::vec3 right, glm::vec3 up, glm::vec3 forward) {
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

glm::quat HeadingRotation(float heading) {
    return Basis(Right(heading), kUp, Forward(heading));
}

// The road's frame along a piece from `a` to `b`, rolled by `roll` radians (right side down).
struct PieceFrame {
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
    float length;
};

PieceFrame FrameOf(glm::vec3 a, glm::vec3 b, float roll) {
    const glm::vec3 d = b - a;
    PieceFrame frame{};
    frame.length = glm::length(d);
    frame.forward = d / frame.length;
    const glm::vec3 right0 = glm::normalize(glm::cross(kUp, frame.forward));
    const glm::vec3 up0 = glm::cross(frame.forward, right0);
    frame.right = std::cos(roll) * right0 - std::sin(roll) * up0;
    frame.up = glm::cross(frame.forward, frame.right);
    return frame;
}

class LayoutBuilder {
public:
    LayoutBuilder(const LevelDefinition& level, std::string_view file, const TrackBuildSettings& settings)
        : level_(level), file_(file), settings_(settings) {
        position_ = level.origin;
        heading_ = glm::radians(level.heading);
        layout_.width = level.width;
    }

    TrackBuildResult Run() {
        AddStart();
        for (std::size_t i = 0; i < level_.segments.size(); ++i) {
            segment_ = static_cast<int>(i);
            const float degrees = std::remainder(glm::degrees(heading_), 360.0f);
            layout_.segmentStarts.push_back({position_, degrees});
            AddSegment(level_.segments[i]);
        }
        AddRacingPoint(position_, settings_.cruiseSpeed, false);
        PlanRacingSpeeds(layout_.racingLine, settings_.braking);
        CheckCrossings();
        PlaceCameraStations();
        AddBoundsAndDropZone();
        AddFlyOver();
        return {std::move(layout_), std::move(errors_)};
    }

private:
    void AddSegment(const SegmentSpec& s) {
        switch (s.kind) {
            case SegmentKind::Straight:
                AddStraight(s.length, settings_.cruiseSpeed, true);
                break;
            case SegmentKind::Curve:
                AddCurve(s);
                break;
            case SegmentKind::Slope:
                AddSlope(s);
                break;
            case SegmentKind::Ramp:
                AddRamp(s);
                break;
            case SegmentKind::Gap:
                AddGap(s);
                break;
            case SegmentKind::Jump:
            case SegmentKind::ClosingJump:
                AddJump(s);
                break;
            case SegmentKind::Coaster:
                AddCoaster(s);
                break;
            case SegmentKind::Glass:
            case SegmentKind::Plastic:
                AddPlatform(s);
                break;
            case SegmentKind::Brake:
                AddBrake(s);
                break;
            case SegmentKind::CheckPoint:
                AddCheckPoint();
                break;
            case SegmentKind::Pickup:
                AddPickup(s);
                break;
            case SegmentKind::Finish:
                AddFinish(s);
                break;
        }
    }

    // --- road pieces -----------------------------------------------------------------------

    // A road box whose top runs from surface point `a` to `b`, with rails when asked; the
    // racing line gets points along it at `speed`.
    void AddPiece(glm::vec3 a, glm::vec3 b, float roll, SurfaceKind surface, bool rails,
                  float extraHalfLength, float speed, bool airborne = false) {
        const PieceFrame f = FrameOf(a, b, roll);
        const float t = settings_.roadThickness;
        const float halfLength = f.length / 2.0f + extraHalfLength;
        const glm::quat rotation = Basis(f.right, f.up, f.forward);
        const glm::vec3 middle = (a + b) / 2.0f - kUp * Sink();
        layout_.solids.push_back(
            {{middle - f.up * (t / 2.0f), rotation, {level_.width / 2.0f, t / 2.0f, halfLength}},
             surface,
             segment_});
        if (rails) {
            const float h = settings_.railHeight;
            const float halfHeight = (h + t) / 2.0f;
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec3 center = middle +
                                         f.right * side * (level_.width / 2.0f + kRailThickness / 2.0f) +
                                         f.up * (h - halfHeight);
                layout_.solids.push_back({{center, rotation, {kRailThickness / 2.0f, halfHeight, halfLength}},
                                          SurfaceKind::Rail,
                                          segment_});
            }
        }
        AddRacingPoints(a, b, speed, airborne);
    }

    void AddRacingPoints(glm::vec3 a, glm::vec3 b, float speed, bool airborne) {
        const float length = glm::distance(a, b);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / settings_.pointSpacing)));
        for (int i = 0; i < steps; ++i) {
            AddRacingPoint(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)), speed,
                           airborne);
        }
    }

    void AddRacingPoint(glm::vec3 position, float speed, bool airborne) {
        layout_.racingLine.push_back(
            {position, 0.0f, std::min(speed, settings_.cruiseSpeed), airborne, segment_});
    }

    void AddStraight(float length, float speed, bool rails) {
        const glm::vec3 end = position_ + Forward(heading_) * length;
        AddPiece(position_, end, 0.0f, SurfaceKind::Road, rails, 0.0f, speed);
        position_ = end;
    }

    void AddCurve(const SegmentSpec& s) {
        const float total = glm::radians(s.angle);
        const int steps = std::max(2, static_cast<int>(std::ceil(s.angle / 6.0f)));
        const float step = total / static_cast<float>(steps);
        const float chord = 2.0f * s.radius * std::sin(step / 2.0f);
        // Neighbouring chords meet at an angle; lengthening each closes the wedge at the outer rail.
        const float extra = (level_.width / 2.0f + kRailThickness) * std::tan(step / 2.0f);
        const float speed = std::sqrt(settings_.lateralGrip * s.radius);
        // A climbing curve eases in and out of its rise, as a slope does.
        const auto height = [&](int i) { return s.rise * EaseInOut(static_cast<float>(i) / static_cast<float>(steps)); };
        for (int i = 0; i < steps; ++i) {
            const float middleHeading = heading_ + static_cast<float>(s.turn) * step / 2.0f;
            const glm::vec3 end =
                position_ + Forward(middleHeading) * chord + kUp * (height(i + 1) - height(i));
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(steps);
            const float roll =
                static_cast<float>(s.turn) * glm::radians(s.bank) * std::sin(glm::pi<float>() * t);
            AddPiece(position_, end, roll, SurfaceKind::Road, true, extra, speed);
            position_ = end;
            heading_ += static_cast<float>(s.turn) * step;
        }
    }

    // Road that follows `height(t)` over `length` metres, t in 0..1.
    template <class Profile>
    void AddProfiled(float length, int steps, Profile height, SurfaceKind surface, bool rails, float speed) {
        const glm::vec3 start = position_;
        const glm::vec3 forward = Forward(heading_);
        glm::vec3 previous = start;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const glm::vec3 next = start + forward * (length * t) + kUp * height(t);
            AddPiece(previous, next, 0.0f, surface, rails, 0.1f, speed);
            previous = next;
        }
        position_ = previous;
    }

    void AddSlope(const SegmentSpec& s) {
        AddProfiled(
            s.length, 8, [&](float t) { return s.rise * EaseInOut(t); }, SurfaceKind::Road, true,
            settings_.cruiseSpeed);
    }

    void AddRamp(const SegmentSpec& s) {
        // The gap after a ramp is checked against the lip's angle; the parser guarantees a gap follows.
        launchAngle_ = std::atan(2.0f * s.rise / s.length);
        const std::size_t firstPoint = layout_.racingLine.size();
        AddProfiled(
            s.length, 6, [&](float t) { return s.rise * t * t; }, SurfaceKind::Ramp, false,
            settings_.cruiseSpeed);
        rampPoints_ = {firstPoint, layout_.racingLine.size()};
    }

    void AddGap(const SegmentSpec& s) {
        const float speed = LaunchTarget(s.length, s.drop, launchAngle_);
        for (std::size_t i = rampPoints_.first; i < rampPoints_.second; ++i)
            layout_.racingLine[i].targetSpeed = speed;
        const glm::vec3 end = position_ + Forward(heading_) * s.length - kUp * s.drop;
        AddRacingPoints(position_, end, speed, true);
        position_ = end;
    }

    // The speed the racing line holds at a lip; reports a gap that no planned speed clears.
    float LaunchTarget(float distance, float drop, float angle) {
        const float required = RequiredLaunchSpeed(distance + kLandingMargin, drop, angle);
        if (required <= 0.0f) {
            Fail(fmt::format("a {} m gap dropping {} m cannot be cleared from this lip at any speed; shorten the "
                             "gap or raise the ramp",
                             distance, drop));
            return settings_.cruiseSpeed;
        }
        // A car must reach the lip with a tenth to spare. The figures are rounded outwards, so
        // the message never reads as if the planned speed were enough.
        const float planned = required * kLaunchSpare;
        if (planned > settings_.cruiseSpeed) {
            Fail(fmt::format("a {} m gap dropping {} m needs {:.1f} m/s at the lip ({:.1f} m/s with the tenth a car "
                             "needs to spare), more than the {:.1f} m/s a car is planned to reach; shorten the gap "
                             "or raise the ramp",
                             distance, drop, required, std::ceil(planned * 10.0f) / 10.0f,
                             std::floor(settings_.cruiseSpeed * 10.0f) / 10.0f));
            return settings_.cruiseSpeed;
        }
        return std::min(settings_.cruiseSpeed, std::max(required * 1.25f, required + 3.0f));
    }

    void AddBrake(const SegmentSpec& s) {
        const glm::vec3 forward = Forward(heading_);
        const glm::vec3 end = position_ + forward * s.length;
        const Box box{(position_ + end) / 2.0f + kUp * 2.5f,
                      HeadingRotation(heading_),
                      {level_.width / 2.0f + 0.5f, 3.0f, s.length / 2.0f}};
        layout_.volumes.push_back({VolumeKind::BrakeZone, box, segment_, {}, s.speed});
        AddStraight(s.length, s.speed / 3.6f - 2.0f, true);
    }

    void AddPlatform(const SegmentSpec& s) {
        BreakablePlatform platform;
        platform.type = s.kind == SegmentKind::Glass ? ItemType::Glass : ItemType::Plastic;
        platform.segment = segment_;
        const glm::vec3 forward = Forward(heading_);
        const glm::vec3 right = Right(heading_);
        const glm::quat rotation = HeadingRotation(heading_);
        const int across = 4;
        const int along = std::max(2, static_cast<int>(std::ceil(s.length / 2.5f)));
        const float pieceWidth = level_.width / static_cast<float>(across);
        const float pieceLength = s.length / static_cast<float>(along);
        const float thickness = 0.25f;
        for (int j = 0; j < along; ++j) {
            for (int i = 0; i < across; ++i) {
                const glm::vec3 center =
                    position_ + forward * ((static_cast<float>(j) + 0.5f) * pieceLength) +
                    right * ((static_cast<float>(i) + 0.5f) * pieceWidth - level_.width / 2.0f) -
                    kUp * (thickness / 2.0f + seamSink_);
                platform.pieces.push_back(
                    {center,
                     rotation,
                     {pieceWidth / 2.0f - 0.02f, thickness / 2.0f, pieceLength / 2.0f - 0.02f}});
            }
        }
        platform.trigger = {position_ + forward * (s.length / 2.0f) + kUp * 1.5f,
                            rotation,
                            {level_.width / 2.0f, 1.5f, s.length / 2.0f}};
        layout_.platforms.push_back(std::move(platform));
        // The pieces give way the moment the car arrives: it crosses on its own speed.
        const float speed = LaunchTarget(s.length, s.drop, 0.0f);
        const glm::vec3 end = position_ + forward * s.length - kUp * s.drop;
        AddRacingPoints(position_, end, speed, true);
        position_ = end;
    }

    RoadFrame Here() const { return {position_, Forward(heading_), Right(heading_)}; }

    void AddJump(const SegmentSpec& s) {
        JumpSection jump;
        jump.segment = segment_;
        const bool closing = s.kind == SegmentKind::ClosingJump;
        jump.closing = closing;
        jump.transitionSpeed = s.transitionSpeed;
        const RoadFrame lip = Here();
        // The volume ends just short of the lip, on the run-up's road.
        jump.trigger = {position_ - lip.forward * (kJumpTriggerDepth / 2.0f + 0.5f) + kUp * 1.5f,
                        HeadingRotation(heading_),
                        {level_.width / 2.0f, 1.5f, kJumpTriggerDepth / 2.0f}};
        // A closing jump carries the car on through the finish that follows it.
        const float runOut = closing ? kClosingRunOut : kJumpRunOut;
        jump.arc = JumpArc(lip, kJumpRunIn, s.length, s.rise, s.drop, runOut);
        const glm::vec3 landing = position_ + lip.forward * s.length - kUp * s.drop;
        AddRacingPoints(position_, landing, settings_.cruiseSpeed, true);
        position_ = landing;
        pendingStations_.push_back({layout_.jumps.size(), segment_, lip, s.length});
        layout_.jumps.push_back(std::move(jump));
        if (!closing) AddStraight(kLandingRoad, settings_.cruiseSpeed, true);
    }

    void AddCoaster(const SegmentSpec& s) {
        CoasterSection coaster;
        coaster.segment = segment_;
        coaster.duration = s.duration;
        coaster.ride = s.ride;
        const RoadFrame start = Here();
        coaster.trigger = {position_ + start.forward * 1.0f + kUp * 1.5f,
                           HeadingRotation(heading_),
                           {level_.width / 2.0f, 1.5f, 1.0f}};
        RidePath ride = CoasterPath(start, s.length, s.rise, s.ride);
        RideTrack track = RideTrackAlong(ride, RideDeckWidth(s.ride));
        coaster.deck = std::move(track.deck);
        coaster.rails = std::move(track.kerbs);
        // The ride starts from where the car is when it enters: the path's first point is that.
        coaster.waypoints.assign(ride.points.begin() + 1, ride.points.end());
        coaster.ups.assign(ride.ups.begin() + 1, ride.ups.end());
        pendingCoasterCameras_.push_back({layout_.coasters.size(), segment_, start, s.length, s.rise});
        layout_.coasters.push_back(std::move(coaster));
        // The road runs on under the ride: a car the ride does not take drives through.
        AddStraight(s.length, settings_.cruiseSpeed, true);
    }

    // --- markers ---------------------------------------------------------------------------

    void AddCheckPoint() {
        const glm::quat rotation = HeadingRotation(heading_);
        TriggerVolume volume{VolumeKind::CheckPoint,
                             {position_ + kUp * 2.5f, rotation, {level_.width / 2.0f + 1.0f, 2.5f, 0.75f}},
                             segment_,
                             {position_ + kUp * 1.0f, rotation}};
        layout_.volumes.push_back(volume);
    }

    void AddPickup(const SegmentSpec& s) {
        const glm::vec3 center =
            position_ + Right(heading_) * (s.offset * (level_.width / 2.0f - 1.5f)) + kUp * 1.2f;
        layout_.volumes.push_back(
            {VolumeKind::Pickup, {center, HeadingRotation(heading_), {1.0f, 1.0f, 1.0f}}, segment_});
    }

    void AddFinish(const SegmentSpec& s) {
        const glm::quat rotation = HeadingRotation(heading_);
        const glm::vec3 right = Right(heading_);
        layout_.volumes.push_back(
            {VolumeKind::FinishPoint,
             {position_ + kUp * 3.0f, rotation, {level_.width / 2.0f + 1.0f, 3.0f, 1.0f}},
             segment_});
        const float pillarOffset = level_.width / 2.0f + 1.2f;
        for (float side : {-1.0f, 1.0f}) {
            layout_.solids.push_back(
                {{position_ + right * (side * pillarOffset) + kUp * 3.5f, rotation, {0.5f, 3.5f, 0.5f}},
                 SurfaceKind::Arch,
                 segment_});
        }
        layout_.solids.push_back({{position_ + kUp * 7.5f, rotation, {pillarOffset + 0.5f, 0.5f, 0.5f}},
                                  SurfaceKind::Arch,
                                  segment_});
        AddStraight(s.length, settings_.cruiseSpeed, true);
    }

    void AddStart() {
        const glm::quat rotation = HeadingRotation(heading_);
        const glm::vec3 base = position_ + Forward(heading_) * 6.0f + kUp * 1.0f;
        layout_.start = {base, rotation};
    }

    // --- whole-track data ------------------------------------------------------------------

    void AddBoundsAndDropZone() {
        glm::vec3 low(std::numeric_limits<float>::max());
        glm::vec3 high(std::numeric_limits<float>::lowest());
        for (const Solid& solid : layout_.solids) {
            const glm::mat3 axes = glm::mat3_cast(solid.box.rotation);
            const glm::vec3 reach = glm::abs(axes[0]) * solid.box.halfExtents.x +
                                    glm::abs(axes[1]) * solid.box.halfExtents.y +
                                    glm::abs(axes[2]) * solid.box.halfExtents.z;
            low = glm::min(low, solid.box.center - reach);
            high = glm::max(high, solid.box.center + reach);
        }
        for (const RacingPoint& point : layout_.racingLine) {
            low = glm::min(low, point.position);
            high = glm::max(high, point.position);
        }
        layout_.boundsMin = low;
        layout_.boundsMax = high;
        // Wide and deep enough that a car thrown off any edge falls into it.
        const float margin = 80.0f;
        const float top = low.y - 8.0f;
        const float depth = 30.0f;
        layout_.dropZone = {
            {(low.x + high.x) / 2.0f, top - depth / 2.0f, (low.z + high.z) / 2.0f},
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
            {(high.x - low.x) / 2.0f + margin, depth / 2.0f, (high.z - low.z) / 2.0f + margin}};
    }

    // From high over the finish back along the track to behind the car at the start, so the
    // player sees the way ahead; lifted until it passes clear of the track and of the car.
    void AddFlyOver() {
        const auto& line = layout_.racingLine;
        const Pose& start = layout_.start;
        const std::vector<Box> obstacles = Obstacles();
        std::vector<glm::vec3> look;
        for (int i = kFlyOverLegs; i >= 1; --i) {
            // Half a leg on towards the start: the stretch the camera is about to pass over.
            const std::size_t index = (line.size() - 1) * static_cast<std::size_t>(2 * i - 1) / (2 * kFlyOverLegs);
            look.push_back(line[index].position);
        }
        look.push_back(start.position + start.rotation * kFlyOverAim);
        look.push_back(start.position + start.rotation * kFlyOverAim);
        for (float lift = 0.0f; lift <= 40.0f; lift += 10.0f) {
            std::vector<glm::vec3> path;
            for (int i = kFlyOverLegs; i >= 1; --i) {
                const std::size_t index = (line.size() - 1) * static_cast<std::size_t>(i) / kFlyOverLegs;
                path.push_back(HighAbove(index) + kUp * lift);
            }
            path.push_back(start.position + start.rotation * glm::vec3(0.0f, 12.0f + lift / 2.0f, -36.0f));
            path.push_back(start.position + start.rotation * kFlyOverEnd);
            if (FlyOverClear(path, obstacles)) {
                layout_.flyOverLook = look;
                const PathCurve curve(path, false);
                for (int i = 0; i <= kFlyOverViewpoints; ++i)
                    layout_.viewpoints.push_back(curve.Position(static_cast<float>(i) / kFlyOverViewpoints));
                layout_.flyOver = std::move(path);
                return;
            }
        }
        segment_ = static_cast<int>(level_.segments.size()) - 1;
        Fail("the intro fly-over finds no way over the track clear of it");
    }

    // Above the racing line at `index`, higher than the track anywhere near it, off to the side.
    glm::vec3 HighAbove(std::size_t index) const {
        const auto& line = layout_.racingLine;
        const RacingPoint& at = line[index];
        float top = at.position.y;
        for (const RacingPoint& point : line) {
            if (std::abs(point.distance - at.distance) < 60.0f) top = std::max(top, point.position.y);
        }
        const std::size_t next = std::min(index + 1, line.size() - 1);
        const std::size_t before = index > 0 ? index - 1 : 0;
        glm::vec3 along = line[next].position - line[before].position;
        along.y = 0.0f;
        const glm::vec3 side =
            glm::length(along) > 1e-3f ? glm::normalize(glm::cross(kUp, along)) : Right(heading_);
        return glm::vec3(at.position.x, top, at.position.z) + kUp * 18.0f + side * 14.0f;
    }

    bool FlyOverClear(const std::vector<glm::vec3>& path, const std::vector<Box>& obstacles) const {
        const PathCurve curve(path, false);
        const glm::vec3 car = layout_.start.position;
        for (int i = 0; i <= 400; ++i) {
            const glm::vec3 at = curve.Position(static_cast<float>(i) / 400.0f);
            if (glm::distance(at, car) < kFlyOverCarClearance) return false;
            for (const Box& box : obstacles) {
                if (glm::distance(at, box.center) > glm::length(box.halfExtents) + 1.5f) continue;
                if (DistanceToBox(at, box) < 1.5f) return false;
            }
        }
        return true;
    }

    std::vector<Box> Obstacles() const {
        std::vector<Box> boxes;
        boxes.reserve(layout_.solids.size());
        for (const Solid& solid : layout_.solids) boxes.push_back(solid.box);
        for (const CoasterSection& coaster : layout_.coasters) {
            boxes.insert(boxes.end(), coaster.deck.begin(), coaster.deck.end());
            boxes.insert(boxes.end(), coaster.rails.begin(), coaster.rails.end());
        }
        return boxes;
    }

    // Everywhere the car passes, on the road and on the rides.
    std::vector<glm::vec3> CarWay() const {
        std::vector<glm::vec3> way;
        for (const RacingPoint& point : layout_.racingLine) way.push_back(point.position);
        for (const JumpSection& jump : layout_.jumps) way.insert(way.end(), jump.arc.begin(), jump.arc.end());
        for (const CoasterSection& coaster : layout_.coasters)
            way.insert(way.end(), coaster.waypoints.begin(), coaster.waypoints.end());
        return way;
    }

    // Candidate camera places around `base`: to the right, then the left, near to far, low to high.
    static std::vector<glm::vec3> AroundRoad(glm::vec3 base, const RoadFrame& road, float along, float nearest,
                                             bool rightFirst = true) {
        std::vector<glm::vec3> candidates;
        for (float side : {rightFirst ? 1.0f : -1.0f, rightFirst ? -1.0f : 1.0f}) {
            for (float distance : {nearest, nearest * 0.75f, nearest * 1.4f, nearest * 2.0f}) {
                for (float height : {5.0f, 9.0f, 15.0f}) {
                    candidates.push_back(base + road.right * (side * distance) + kUp * height +
                                         road.forward * along);
                }
            }
        }
        return candidates;
    }

    // Camera stations go last: every piece of track they must stand clear of is laid by then.
    void PlaceCameraStations() {
        ViewObstacles obstacles{.solids = nullptr, .carWay = CarWay()};
        const std::vector<Box> boxes = Obstacles();
        obstacles.solids = &boxes;
        for (const PendingStations& pending : pendingStations_) {
            JumpSection& jump = layout_.jumps[pending.jump];
            segment_ = pending.segment;
            const PathCurve arc(jump.arc, false);
            // A long jump is filmed from the take-off and again from the landing.
            std::vector<std::pair<glm::vec3, std::vector<glm::vec3>>> shots;
            if (pending.length >= kTwoStationLength) {
                // Each beside the middle of the share it films, where the car passes side-on.
                shots.push_back({arc.Position(0.5f), AroundRoad(arc.Position(0.2f), pending.lip, 0.0f, 12.0f)});
                shots.push_back({arc.Position(0.85f), AroundRoad(arc.Position(0.7f), pending.lip, 0.0f, 11.0f)});
            } else {
                shots.push_back({arc.Position(0.5f), AroundRoad(arc.Position(0.5f), pending.lip, 0.0f, 12.0f)});
            }
            for (std::size_t shot = 0; shot < shots.size(); ++shot) {
                const auto& [target, candidates] = shots[shot];
                // The station films its share of the arc (the first hands over at 40 %): it
                // must see the car at every point of it.
                const float from = shot == 0 ? 0.0f : kSecondStationAt;
                const float to = shot + 1 < shots.size() ? kSecondStationAt : 1.0f;
                std::vector<glm::vec3> way;
                for (int i = 0; i <= kFilmedSamples; ++i)
                    way.push_back(arc.Position(from + (to - from) * static_cast<float>(i) / kFilmedSamples));
                std::optional<glm::vec3> eye =
                    FramingViewpoint(candidates, FilmedAlong(way, {}), kJumpFraming, obstacles);
                // Failing that, a station that at least sees the flight's top.
                if (!eye) eye = ClearViewpoint(candidates, target, obstacles);
                if (!eye) {
                    Fail("no place for a camera that stands clear of the track and sees the jump");
                    break;
                }
                jump.cameraStations.push_back(LookingAt(*eye, target));
                layout_.viewpoints.push_back(*eye);
            }
        }
        for (const PendingCoasterCamera& pending : pendingCoasterCameras_) {
            segment_ = pending.segment;
            PlaceCoasterStations(layout_.coasters[pending.coaster], pending.start, obstacles);
        }
    }

    // A coaster is filmed in turn from stations beside its stretches, each near enough to every
    // point of its stretch that the car fills the picture, and on the side of the track the car
    // rides (a wall ride climbs to the right: it is filmed from the left, facing the wall).
    void PlaceCoasterStations(CoasterSection& coaster, const RoadFrame& start, const ViewObstacles& obstacles) {
        const std::vector<glm::vec3>& way = coaster.waypoints;
        std::vector<float> along(way.size(), 0.0f);
        for (std::size_t i = 1; i < way.size(); ++i) along[i] = along[i - 1] + glm::distance(way[i - 1], way[i]);
        const float total = along.back();
        const int stretches = std::max(2, static_cast<int>(std::ceil(total / kCoasterStretch)));
        const bool rightFirst = coaster.ride != CoasterRide::WallRide;
        for (int k = 0; k < stretches; ++k) {
            const float from = total * static_cast<float>(k) / static_cast<float>(stretches);
            const float to = total * static_cast<float>(k + 1) / static_cast<float>(stretches);
            // A little of the stretches on either side too: the cut falls by time, not place.
            std::vector<glm::vec3> stretch;
            std::vector<glm::vec3> ups;
            for (std::size_t i = 0; i < way.size(); ++i) {
                if (along[i] >= from - kCutOverlap && along[i] <= to + kCutOverlap) {
                    stretch.push_back(way[i]);
                    ups.push_back(coaster.ups[i]);
                }
            }
            const glm::vec3 middle = stretch[stretch.size() / 2];
            // Beside the road under the stretch, at heights within the ride's figure.
            const float forward = glm::dot(middle - start.origin, start.forward);
            const glm::vec3 base = start.origin + start.forward * forward;
            std::vector<glm::vec3> candidates = AroundRoad(base, start, 0.0f, 9.0f, rightFirst);
            // Last, high over the road itself: inside a wall ride's curve, looking out at the car.
            for (float height : {9.0f, 15.0f}) candidates.push_back(base + kUp * height);
            const std::vector<FilmedPoint> filmed = FilmedAlong(stretch, ups);
            const std::optional<glm::vec3> eye =
                FramingViewpoint(candidates, filmed, k == 0 ? kCoasterEntryFraming : kCoasterFraming, obstacles);
            if (!eye) {
                // The station before films on: better a small car than none.
                if (!coaster.cameraStations.empty()) continue;
                Fail("no place for a camera that stands clear of the track and sees the ride");
                return;
            }
            coaster.cameraStations.push_back(LookingAt(*eye, middle));
            coaster.stationStarts.push_back(from / total);
            layout_.viewpoints.push_back(*eye);
        }
    }

    // A track that runs into an earlier part of itself cannot be driven; one passing well
    // above or below it can.
    void CheckCrossings() {
        const auto& line = layout_.racingLine;
        const float reach = level_.width + 2.0f;
        for (std::size_t j = 0; j < line.size(); ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                if (line[j].distance - line[i].distance < 60.0f) break;
                const glm::vec2 apart{line[j].position.x - line[i].position.x,
                                      line[j].position.z - line[i].position.z};
                if (glm::length(apart) < reach && std::abs(line[j].position.y - line[i].position.y) < 8.0f) {
                    segment_ = line[j].segment;
                    Fail(
                        fmt::format("runs into segment {} (the road crosses itself there)", line[i].segment));
                    return;
                }
            }
        }
    }

    // How far the next road piece sinks below its planned height (see kSeamStep).
    float Sink() {
        seamSink_ += kSeamStep;
        return seamSink_ - kSeamStep;
    }

    void Fail(std::string message) {
        errors_.push_back(
            {std::string(file_), segment_,
             std::string(SegmentKindName(level_.segments[static_cast<std::size_t>(segment_)].kind)),
             std::move(message)});
    }

    const LevelDefinition& level_;
    std::string_view file_;
    TrackBuildSettings settings_;
    TrackLayout layout_;
    std::vector<LevelFileError> errors_;
    glm::vec3 position_{0.0f};
    float heading_ = 0.0f;
    int segment_ = -1;
    float launchAngle_ = 0.0f;
    float seamSink_ = 0.0f;
    std::pair<std::size_t, std::size_t> rampPoints_{0, 0};
    struct PendingStations {
        std::size_t jump;
        int segment;
        RoadFrame lip;
        float length;
    };
    struct PendingCoasterCamera {
        std::size_t coaster;
        int segment;
        RoadFrame start;
        float length;
        float size;
    };
    std::vector<PendingStations> pendingStations_;
    std::vector<PendingCoasterCamera> pendingCoasterCameras_;
};

}  // namespace

float RequiredLaunchSpeed(float distance, float drop, float launchAngle) {
    // Along the flight, height = x tan(a) - g x² / (2 v² cos²(a)); it must reach -drop at x = distance.
    const float c = std::cos(launchAngle);
    const float reach = distance * std::tan(launchAngle) + drop;
    if (reach <= 0.0f || c <= 0.0f) return 0.0f;
    return std::sqrt(kGravity * distance * distance / (2.0f * c * c * reach));
}

TrackBuildResult BuildTrackLayout(const LevelDefinition& level, std::string_view fileName,
                                  const TrackBuildSettings& settings) {
    TrackBuildResult result = LayoutBuilder(level, fileName, settings).Run();
    if (result.errors.empty()) PlaceAiRoute(level, fileName, result.layout, result.errors);
    return result;
}

}  // namespace stuntway::game
