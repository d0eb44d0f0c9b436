#include "track/TrackLayoutBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <spdlog/fmt/fmt.h>

#include "track/RacingLinePlanner.h"

namespace stuntway::game {
namespace {

constexpr float kGravity = 9.81f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How far past a gap's far edge the whole car must fly before it stands on the road.
constexpr float kLandingMargin = 2.5f;
constexpr float kRailThickness = 0.3f;
// Each road piece sits this much lower than the one before it. A wheel's cast that meets two
// abutting boxes of the same height can catch the far box's front edge and be thrown sideways;
// a step down in the driving direction it rolls over.
constexpr float kSeamStep = 0.0015f;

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
            AddSegment(level_.segments[i]);
        }
        AddRacingPoint(position_, settings_.cruiseSpeed, false);
        PlanRacingSpeeds(layout_.racingLine, settings_.braking);
        CheckCrossings();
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
        for (int i = 0; i < steps; ++i) {
            const float middleHeading = heading_ + static_cast<float>(s.turn) * step / 2.0f;
            const glm::vec3 end = position_ + Forward(middleHeading) * chord;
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
            s.length, 8, [&](float t) { return s.rise * t * t * (3.0f - 2.0f * t); }, SurfaceKind::Road, true,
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
        if (required <= 0.0f || required * 1.1f > settings_.cruiseSpeed) {
            Fail(fmt::format(
                "a {} m gap dropping {} m needs {:.1f} m/s at the lip, more than the {:.0f} m/s a "
                "car is planned to reach; shorten the gap or raise the ramp",
                distance, drop, required, settings_.cruiseSpeed));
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

    void AddJump(const SegmentSpec& s) {
        JumpSection jump;
        jump.segment = segment_;
        jump.closing = s.kind == SegmentKind::ClosingJump;
        jump.transitionSpeed = s.transitionSpeed;
        const glm::vec3 forward = Forward(heading_);
        const glm::vec3 right = Right(heading_);
        jump.trigger = {position_ + kUp * 1.5f, HeadingRotation(heading_), {level_.width / 2.0f, 1.5f, 1.0f}};
        const glm::vec3 landing = position_ + forward * s.length - kUp * s.drop;
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            jump.arc.push_back(position_ + (landing - position_) * t +
                               kUp * (1.0f + 4.0f * s.rise * t * (1.0f - t)));
        }
        const glm::vec3 middle = jump.arc[steps / 2];
        jump.cameraStations.push_back(LookingAt(middle + right * 22.0f + kUp * 6.0f, middle));
        jump.cameraStations.push_back(
            LookingAt(landing + right * 12.0f + kUp * 4.0f - forward * 6.0f, landing));
        layout_.jumps.push_back(std::move(jump));
        AddRacingPoints(position_, landing, settings_.cruiseSpeed, true);
        position_ = landing;
    }

    void AddCoaster(const SegmentSpec& s) {
        CoasterSection coaster;
        coaster.segment = segment_;
        coaster.duration = s.duration;
        const glm::vec3 forward = Forward(heading_);
        coaster.trigger = {
            position_ + kUp * 1.5f, HeadingRotation(heading_), {level_.width / 2.0f, 1.5f, 1.0f}};
        const glm::vec3 end = position_ + forward * s.length;
        const int steps = 20;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            coaster.waypoints.push_back(position_ + (end - position_) * t +
                                        kUp * (1.0f + s.rise * std::sin(glm::pi<float>() * t)));
        }
        const glm::vec3 middle = coaster.waypoints[steps / 2];
        coaster.camera = LookingAt(middle + Right(heading_) * 30.0f + kUp * s.rise, middle);
        layout_.coasters.push_back(std::move(coaster));
        AddRacingPoints(position_, end, settings_.cruiseSpeed, true);
        position_ = end;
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
        layout_.aiDestination = {position_ + kUp * 0.5f, rotation};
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
        layout_.aiStart = {base + Right(heading_) * 3.2f, rotation};
    }

    static Pose LookingAt(glm::vec3 eye, glm::vec3 target) {
        const glm::vec3 forward = glm::normalize(target - eye);
        const glm::vec3 right = glm::normalize(glm::cross(kUp, forward));
        return {eye, Basis(right, glm::cross(forward, right), forward)};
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

    void AddFlyOver() {
        const auto& line = layout_.racingLine;
        for (int i = 4; i >= 0; --i) {
            const std::size_t index = (line.size() - 1) * static_cast<std::size_t>(i) / 4;
            layout_.flyOver.push_back(line[index].position + kUp * (12.0f + 5.0f * static_cast<float>(i)) +
                                      Right(heading_) * 10.0f);
        }
        const glm::quat start = layout_.start.rotation;
        layout_.flyOver.push_back(layout_.start.position - start * glm::vec3(0.0f, -3.0f, 10.0f));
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
    return LayoutBuilder(level, fileName, settings).Run();
}

}  // namespace stuntway::game
