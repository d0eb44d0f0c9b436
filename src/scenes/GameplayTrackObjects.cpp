/*
 * Turns a laid-out level into scene objects under one root that is switched off before anything is
 * added to it. Solids become one collider each, while their visible meshes are merged per material
 * and map square by TiledParts, so what is hit and what is seen are separate objects built from
 * the same boxes. Trigger volumes, breakable platforms, jumps and coasters each become a trigger
 * box with its component, wired to the paths, cameras or pieces it drives. The caller gets the
 * root, the start and, if the layout has one, the AI route's three objects.
 */
#include "scenes/GameplayTrackObjects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <spdlog/fmt/fmt.h>

#include "hud/SplineTweener.h"
#include "platform/anim/SplineFollower.h"
#include "platform/anim/SplinePath.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CoasterRideSetter.h"
#include "scenes/GameplayRunEvents.h"
#include "track/BrakeZone.h"
#include "track/CheckPoint.h"
#include "track/DropZone.h"
#include "track/FinishPoint.h"
#include "track/LandingMarker.h"
#include "track/LevelRaceInfo.h"
#include "track/PlatformBreakDown.h"
#include "track/PlatformObj.h"
#include "track/RaceRecorder.h"
#include "track/RacingLine.h"
#include "track/RollerCosterTrigger.h"
#include "track/SpeicalPickups.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

constexpr float kFinishDelay = 1.0f;
constexpr float kDropDelay = 0.5f;
constexpr float kPieceMass = 25.0f;
constexpr float kIntroSeconds = 5.0f;

// Rotates about the box's centre, then moves it into place. No scale is included, so callers must
// build the mesh at full size.
glm::mat4 BoxTransform(const Box& box) {
    return glm::translate(glm::mat4(1.0f), box.center) * glm::mat4_cast(box.rotation);
}

SceneObject& Place(std::string name, SceneObject& parent, const Box& box) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.SetPositionAndRotation(box.center, box.rotation);
    return object;
}

SceneObject& Place(std::string name, SceneObject& parent, const Pose& pose) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.SetPositionAndRotation(pose.position, pose.rotation);
    return object;
}

// Takes only the size from `box`, doubling the half extents. The position and rotation come from
// `object`, which must already stand where the box does, as Place leaves it.
BoxCollider& AddBox(SceneObject& object, const Box& box, bool trigger) {
    auto& collider = object.AddComponent<BoxCollider>();
    collider.SetSize(box.halfExtents * 2.0f);
    collider.SetTrigger(trigger);
    return collider;
}

// Track meshes are merged per square of the map and material: the camera's view and the sun's
// shadow square each take only the squares they reach, where one mesh for the whole track had
// every frame's shadow map work through all of it. The side matches the shadow square's.
constexpr float kTrackTile = 64.0f;

/// How a merged track mesh is drawn.
struct MergedLook {
    bool castsShadows = true;
    /// Turn the texture so that its v runs along each box (lane lines along the road).
    bool alongRoad = false;
};

/// Parts of one material, merged as they come into the mesh of the square of the map they stand
/// in: a track's thousands of part meshes never live all at once.
class TiledParts {
public:
    // Files the part under the square its origin falls in and copies it, already transformed, into
    // that square's mesh. A part is not cut at the border, so a long box can reach into the next
    // square.
    void Add(const MeshPart& part) {
        if (!part.mesh) return;
        const glm::vec3 at(part.transform[3]);
        // Rounding down keeps the squares equal on both sides of zero: x = 70 gives square 1 and x
        // = -10 gives -1. Plain truncation would put -10 and 10 together in a square of double
        // width.
        const std::pair<int, int> tile{static_cast<int>(std::floor(at.x / kTrackTile)),
                                       static_cast<int>(std::floor(at.z / kTrackTile))};
        std::shared_ptr<Mesh>& mesh = tiles_[tile];
        if (!mesh) mesh = std::make_shared<Mesh>();
        mesh->Append(*part.mesh, part.transform);
    }
    /// One object named `name` under `parent`, with a mesh of each square's parts under it.
    void Build(SceneObject& parent, std::string name, const std::shared_ptr<Material>& material,
               MergedLook look = {}) {
        // Without a material the parts are simply not drawn; their colliders are made elsewhere
        // and are not affected.
        if (tiles_.empty() || !material) return;
        SceneObject& object = SceneObject::Create(std::move(name), &parent);
        for (auto& [tile, mesh] : tiles_) {
            if (look.alongRoad) {
                for (glm::vec2& uv : mesh->uvs) uv = {uv.y, uv.x};
            }
            // Called once the appending and the swap of u and v are finished, and before the
            // renderer receives the mesh.
            mesh->Changed();
            SceneObject& piece = SceneObject::Create(fmt::format("{} {},{}", object.Name(), tile.first, tile.second), &object);
            piece.AddComponent<MeshRenderer>(std::move(mesh), material).SetCastsShadows(look.castsShadows);
        }
        // The loop has moved the meshes out and left null pointers behind; clearing them lets the
        // next Add start new meshes.
        tiles_.clear();
    }

private:
    std::map<std::pair<int, int>, std::shared_ptr<Mesh>> tiles_;
};

/// The solids of a kind, drawn in one material.
void AddMergedMesh(SceneObject& parent, std::string name, const std::vector<Box>& boxes,
                   const std::shared_ptr<Material>& material, MergedLook look = {}) {
    TiledParts parts;
    for (const Box& box : boxes) parts.Add({MeshBuilder::Box(box.halfExtents * 2.0f), BoxTransform(box)});
    parts.Build(parent, std::move(name), material, look);
}

// Rails are thin and low: their shadows, a sliver at the road's edge, are not worth a share of
// every frame's shadow map.
constexpr MergedLook kRailLook{.castsShadows = false};

constexpr float kSupportSpacing = 22.0f;
constexpr float kLowestSupported = 2.5f;  // road lower than this rests on the ground

/// A sight-only collider of `size` (full) at `transform`: no car touches it, but the chase
/// camera will not sit in it nor look through it.
void AddSightSolid(SceneObject& parent, const glm::mat4& transform, glm::vec3 size) {
    SceneObject& solid = SceneObject::Create("Support Solid", &parent);
    // Reading the rotation straight from the matrix works only while it holds no scale, so the
    // size has to come in separately.
    solid.SetPositionAndRotation(glm::vec3(transform[3]), glm::quat_cast(glm::mat3(transform)));
    auto& collider = solid.AddComponent<BoxCollider>();
    collider.SetSize(size);
    collider.SetSightOnly(true);
}

/// Pillars from the ground up under the road, each with a cap across under the deck.
void AddSupports(const std::vector<Box>& road, const std::shared_ptr<Material>& material, SceneObject& root) {
    if (!material) return;
    SceneObject& solids = SceneObject::Create("Support Solids", &root);
    TiledParts parts;
    for (const Box& box : road) {
        const glm::vec3 along = box.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 down = box.rotation * glm::vec3(0.0f, -box.halfExtents.y, 0.0f);
        // The length divided by the spacing, rounded down: a box 70 long gets 70 / 22 = 3 pillars,
        // and one shorter than 22 still gets one.
        const int count = std::max(1, static_cast<int>(box.halfExtents.z * 2.0f / kSupportSpacing));
        for (int i = 0; i < count; ++i) {
            // Puts each pillar in the middle of its equal share of the box, on a scale from -1 to
            // 1 along its length: three pillars stand at about -0.67, 0 and 0.67. None stands at
            // an end, where the pillar of the next box could crowd it.
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * 2.0f - 1.0f;
            // The point on the deck's underside where the pillar must end; `down` follows the
            // box's tilt, so this also holds on slopes and banks.
            const glm::vec3 foot = box.center + down + along * (t * box.halfExtents.z);
            if (foot.y < kLowestSupported) continue;
            // Pillars grow with the road up to a limit: a half width of 5 gives 1.75, while 8
            // would give 2.8 and is held at 2.2.
            const float width = std::min(box.halfExtents.x * 0.35f, 2.2f);
            // The column is as tall as the underside is high and is centred at half that height,
            // so it spans from y = 0 up to the deck.
            glm::mat4 column = glm::translate(glm::mat4(1.0f), {foot.x, foot.y * 0.5f, foot.z});
            // Only the heading is taken from the road. The pillar stays upright under a slope,
            // whereas the cap below takes the box's full rotation to lie along the deck.
            column = glm::rotate(column, std::atan2(along.x, along.z), glm::vec3(0, 1, 0));
            parts.Add({MeshBuilder::Box({width, foot.y, width * 0.7f}), column});
            AddSightSolid(solids, column, {width, foot.y, width * 0.7f});
            // The cap is 0.8 thick and centred 0.4 below the underside, so under a level road its
            // top just meets the deck.
            glm::mat4 cap = glm::translate(glm::mat4(1.0f), foot - glm::vec3(0.0f, 0.4f, 0.0f)) * glm::mat4_cast(box.rotation);
            parts.Add({MeshBuilder::Box({box.halfExtents.x * 1.7f, 0.8f, width}), cap});
            AddSightSolid(solids, cap, {box.halfExtents.x * 1.7f, 0.8f, width});
        }
    }
    parts.Build(root, "Supports", material);
}

/// Warning paint laid on top of each box, its arrows pointing along the road.
void AddChevrons(const std::vector<Box>& boxes, const std::shared_ptr<Material>& material, SceneObject& root) {
    TiledParts parts;
    for (const Box& box : boxes) {
        // Relative to the half extents, so the paint covers 80% of the box's width and 95% of its
        // length and leaves a border free.
        const glm::vec2 size(box.halfExtents.x * 1.6f, box.halfExtents.z * 1.9f);
        auto plane = MeshBuilder::Plane(size);
        // One tile across the paint and one every four metres along it.
        for (glm::vec2& uv : plane->uvs) uv = {uv.x / size.x, uv.y / 4.0f};
        plane->Changed();
        // Raised 0.03 above the box's top face, since two surfaces in the same plane would flicker
        // against each other.
        const glm::mat4 top = glm::translate(glm::mat4(1.0f), box.center) * glm::mat4_cast(box.rotation) *
                              glm::translate(glm::mat4(1.0f), {0.0f, box.halfExtents.y + 0.03f, 0.0f});
        parts.Add({plane, top});
    }
    parts.Build(root, "Chevrons", material, {.castsShadows = false});
}

void AddSolids(const TrackLayout& layout, const GameplayTrackLook& look, SceneObject& root) {
    SceneObject& colliders = SceneObject::Create("Track Colliders", &root);
    // Indexed by the numeric value of SurfaceKind without a check, so the array's size must cover
    // every kind; adding one to the enum means enlarging it.
    std::array<std::vector<Box>, 4> byKind;
    for (const Solid& solid : layout.solids) {
        SceneObject& object = Place("Solid", colliders, solid.box);
        AddBox(object, solid.box, false);
        // What the landing marker may call road; rails and the finish arch are not.
        if (solid.surface == SurfaceKind::Road || solid.surface == SurfaceKind::Ramp)
            object.SetTag(std::string(LandingMarker::kRoadTag));
        byKind[static_cast<std::size_t>(solid.surface)].push_back(solid.box);
    }
    // A copy, because the ramps are appended to it: ramps are drawn and supported like road, while
    // `byKind` keeps the two apart for the chevrons.
    auto road = byKind[static_cast<std::size_t>(SurfaceKind::Road)];
    const auto& ramps = byKind[static_cast<std::size_t>(SurfaceKind::Ramp)];
    road.insert(road.end(), ramps.begin(), ramps.end());
    AddMergedMesh(root, "Road Mesh", road, look.road, {.alongRoad = true});
    AddSupports(road, look.support, root);
    std::vector<Box> warned = ramps;
    for (const JumpSection& jump : layout.jumps) {
        // The trigger stands on the road at the take-off: paint the run-up before it.
        Box runUp = jump.trigger;
        // Moves the box back 5 along the road and down until its top is level with the trigger's
        // bottom. This must come before the next line, which overwrites the trigger's height used
        // here. With the half length of 6 set there, the box runs from 11 before the trigger's
        // centre to 1 past it.
        runUp.center -= runUp.rotation * glm::vec3(0.0f, runUp.halfExtents.y + 0.05f, 5.0f);
        runUp.halfExtents = {runUp.halfExtents.x, 0.05f, 6.0f};
        warned.push_back(runUp);
    }
    AddChevrons(warned, look.chevrons, root);
    AddMergedMesh(root, "Rail Mesh", byKind[static_cast<std::size_t>(SurfaceKind::Rail)], look.rail, kRailLook);
    AddMergedMesh(root, "Arch Mesh", byKind[static_cast<std::size_t>(SurfaceKind::Arch)], look.arch);
}

// `number` is the volume's place in the whole list, not within its kind, so the names can run
// CheckPoint 0, Pickup 1, CheckPoint 2.
void AddVolume(const TriggerVolume& volume, const GameplayTrackLook& look, SceneObject& root, int number) {
    switch (volume.kind) {
        case VolumeKind::CheckPoint: {
            SceneObject& object = Place(fmt::format("CheckPoint {}", number), root, volume.box);
            AddBox(object, volume.box, true);
            object.AddComponent<CheckPoint>();
            Place("Respawn", object, volume.respawn);
            break;
        }
        case VolumeKind::FinishPoint: {
            SceneObject& object = Place("FinishPoint", root, volume.box);
            AddBox(object, volume.box, true);
            auto& finish = object.AddComponent<FinishPoint>();
            finish.executionDelay = kFinishDelay;
            finish.onLevelComplete.AddPersistentListener([] {
                // A scene without a recorder skips this step but still raises the event, so
                // outside tools can time the finish either way.
                if (RaceRecorder::Instance) RaceRecorder::Instance->CrossFinish();
                GameplayRunEvents::FinishCrossed.Raise();
            });
            Ref<FinishCelebration> celebration = &AddFinishCelebration(object, volume.box.halfExtents, look.celebration);
            // The listener holds a Ref and tests it when called, so a celebration that no longer
            // exists is skipped.
            finish.onLevelComplete.AddPersistentListener([celebration] {
                if (celebration) celebration->Celebrate();
            });
            break;
        }
        case VolumeKind::BrakeZone: {
            SceneObject& object = Place(fmt::format("BrakeZone {}", number), root, volume.box);
            AddBox(object, volume.box, true);
            object.AddComponent<BrakeZone>().vehicleSpeed = volume.speedKmh;
            if (look.brakeMarks) {
                SceneObject& marks = SceneObject::Create("Brake Marks", &object);
                // The marks lie just above the floor of the zone: in a zone 4 high they sit 1.97
                // below its centre. They are also 1 narrower than the zone, half on each side.
                marks.SetLocalPosition({0.0f, -volume.box.halfExtents.y + 0.03f, 0.0f});
                marks.AddComponent<MeshRenderer>(MeshBuilder::Plane({volume.box.halfExtents.x * 2.0f - 1.0f,
                                                                     volume.box.halfExtents.z * 2.0f}),
                                                 look.brakeMarks);
            }
            break;
        }
        case VolumeKind::Pickup: {
            SceneObject& object = Place(fmt::format("Pickup {}", number), root, volume.box);
            AddBox(object, volume.box, true);
            object.AddComponent<SpeicalPickups>();
            // Without a material the pickup is invisible, yet its trigger is still there.
            if (look.pickup) object.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.8f), look.pickup);
            break;
        }
    }
}

void AddPlatform(const BreakablePlatform& platform, const GameplayTrackLook& look, SceneObject& root,
                 int number) {
    SceneObject& trigger = Place(fmt::format("Platform {}", number), root, platform.trigger);
    AddBox(trigger, platform.trigger, true);
    auto& breakDown = trigger.AddComponent<PlatformBreakDown>();
    breakDown.itemType = platform.type;
    breakDown.forcePointModifier = {0.0f, -1.5f, 0.0f};
    breakDown.explosiveRadius = 8.0f;
    Ref<PlatformBreakDown> handle = &breakDown;
    breakDown.triggerEnter.AddPersistentListener([handle] {
        if (handle) handle->playBreakSound();
    });
    const auto& material = platform.type == ItemType::Glass ? look.glass : look.plastic;
    // All pieces share one mesh sized from the first piece, so a platform's pieces must be of
    // equal size to look right. The colliders do take each piece's own size.
    auto mesh =
        platform.pieces.empty() ? nullptr : MeshBuilder::Box(platform.pieces.front().halfExtents * 2.0f);
    // The pieces hang under the level's root and not under the trigger, so moving or switching off
    // the trigger leaves them as they are.
    SceneObject& pieces = SceneObject::Create("Pieces", &root);
    for (const Box& box : platform.pieces) {
        SceneObject& piece = Place("Piece", pieces, box);
        // The pieces can be driven on until they break, so the landing marker counts them as road.
        piece.SetTag(std::string(LandingMarker::kRoadTag));
        auto& body = piece.AddComponent<Rigidbody>();
        body.SetMass(kPieceMass);
        // A kinematic body is not moved by gravity or forces, so the pieces hold their place. They
        // cannot fall until this is switched off.
        body.SetKinematic(true);
        AddBox(piece, box, false);
        piece.AddComponent<PlatformObj>();
        if (material) piece.AddComponent<MeshRenderer>(mesh, material);
        breakDown.pieces.push_back(&body);
    }
}

/// A path as a named object whose children, in order, stand at its points.
SceneObject& AddPath(const char* name, SceneObject& parent, const std::vector<glm::vec3>& points) {
    SceneObject& path = SceneObject::Create(name, &parent);
    // The path may hang under a turned and shifted trigger. Putting it back at the world's origin
    // without rotation makes the points' local positions equal to their world positions.
    path.SetPosition(glm::vec3(0.0f));
    path.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (std::size_t i = 0; i < points.size(); ++i) {
        SceneObject::Create(fmt::format("Point {}", i), &path).SetPosition(points[i]);
    }
    return path;
}

void AddJump(const JumpSection& jump, SceneObject& root) {
    SceneObject& object = Place(jump.closing ? "Closing Jump Trigger" : "Jump Trigger", root, jump.trigger);
    AddBox(object, jump.trigger, true);
    auto& trigger = object.AddComponent<TriggerJumpFx>();
    trigger.endingFx = jump.closing;
    trigger.transitionSpeed = jump.transitionSpeed;
    // Added in the layout's order, and placed by their world pose although they hang under the
    // trigger.
    for (const Pose& station : jump.cameraStations) trigger.JumpCamPos.emplace_back(&Place("Jump Camera", object, station));
    SceneObject& path = AddPath("Jump Path", object, jump.arc);
    trigger.splinePath = &path.AddComponent<SplinePath>();
    // Its target is the car, given when a ride starts.
    path.AddComponent<SplineFollower>();
}

void AddCoaster(const CoasterSection& coaster, const GameplayTrackLook& look, SceneObject& root) {
    SceneObject& object = Place("Coaster Trigger", root, coaster.trigger);
    AddBox(object, coaster.trigger, true);
    // Before the trigger hears the car: the ride it starts must be this coaster's.
    auto& ride = object.AddComponent<CoasterRideSetter>();
    ride.waypoints = coaster.waypoints;
    ride.ups = coaster.ups;
    ride.duration = coaster.duration;
    auto& trigger = object.AddComponent<RollerCosterTrigger>();
    for (std::size_t i = 0; i < coaster.cameraStations.size(); ++i) {
        SceneObject& station = Place("Coaster Camera", object, coaster.cameraStations[i]);
        // The first station is the trigger's main camera position and its start time is not read.
        // Each later one is stored with its start time, so `stationStarts` needs an entry for
        // every camera station.
        if (i == 0) {
            trigger.camPosition = &station;
        } else {
            trigger.laterStations.push_back({coaster.stationStarts[i], &station});
        }
    }
    AddMergedMesh(root, "Coaster Deck", coaster.deck, look.road, {.alongRoad = true});
    AddMergedMesh(root, "Coaster Rails", coaster.rails, look.rail, kRailLook);
    // The ride's track is no road to drive on (the ride carries the car), but cameras must
    // not look through it.
    SceneObject& solids = SceneObject::Create("Coaster Solids", &root);
    for (const std::vector<Box>* boxes : {&coaster.deck, &coaster.rails}) {
        for (const Box& box : *boxes) {
            SceneObject& solid = Place("Coaster Solid", solids, box);
            // Made as an ordinary collider first and then set to sight only, so it blocks the
            // camera and not the car.
            AddBox(solid, box, false).SetSightOnly(true);
        }
    }
}

void AddIntro(const TrackLayout& layout, SceneObject& root) {
    // A layout without a fly-over gets no intro camera at all, and the front() below relies on
    // this check.
    if (layout.flyOver.empty()) return;
    SceneObject& path = AddPath("Intro Path", root, layout.flyOver);
    SceneObject& rig = SceneObject::Create("Intro Camera", &root);
    // The camera starts on the path's first point, so it already stands in the right place before
    // the flight moves it.
    rig.SetPosition(layout.flyOver.front());
    rig.AddComponent<Camera>().SetClipPlanes(0.3f, 2000.0f);
    // Made with the level, inactive: it flies when the level manager switches the level on.
    auto& flyOver = path.AddComponent<SplineTweener>();
    flyOver.mySpline = &path.AddComponent<SplinePath>();
    flyOver.myObject = &rig;
    flyOver.duration = kIntroSeconds;
    flyOver.lookAt = layout.flyOverLook;
}

void AddRaceInfo(const LoadedLevel& level, SceneObject& root) {
    auto& info = root.AddComponent<LevelRaceInfo>();
    info.level = level.id;
    info.playerTrack = level.playerTrack;
    info.medals = MedalTimesOf(level.definition);
    // The checkpoints keep their order in the layout, the same order in which their triggers are
    // built.
    for (const TriggerVolume& volume : level.layout.volumes) {
        if (volume.kind == VolumeKind::CheckPoint) info.checkpoints.push_back(volume.box);
    }
}

}  // namespace

GameplayLevelObjects BuildLevelObjects(const LoadedLevel& level, const GameplayTrackLook& look,
                                       SceneObject& parent, bool withIntro) {
    const TrackLayout& layout = level.layout;
    SceneObject& root = SceneObject::Create(fmt::format("Level {}", LevelIdText(level.id)), &parent);
    // Switched off before any child is added, so nothing in the level becomes active while it is
    // half built.
    root.SetActive(false);
    AddSolids(layout, look, root);
    int number = 0;
    for (const TriggerVolume& volume : layout.volumes) AddVolume(volume, look, root, number++);
    // The count restarts, so platforms are numbered apart from the volumes.
    number = 0;
    for (const BreakablePlatform& platform : layout.platforms) AddPlatform(platform, look, root, number++);
    for (const JumpSection& jump : layout.jumps) AddJump(jump, root);
    for (const CoasterSection& coaster : layout.coasters) AddCoaster(coaster, look, root);
    if (withIntro) AddIntro(layout, root);
    SceneObject& drop = Place("DropZone", root, layout.dropZone);
    AddBox(drop, layout.dropZone, true);
    drop.AddComponent<DropZone>().executionDelay = kDropDelay;
    root.AddComponent<RacingLine>().points = layout.racingLine;
    AddRaceInfo(level, root);
    SceneObject& start = Place("Start Point", root, layout.start);
    // The three AI pointers stay null when the layout has no AI route, and AddAiCars tests the
    // holder for that in present mode.
    GameplayLevelObjects objects{&root, &start};
    if (layout.ai) {
        objects.aiHolder = &SceneObject::Create("AI", &root);
        objects.aiStart = &Place("AI Start", root, layout.ai->start);
        objects.aiDestination = &Place("AI Destination", root, layout.ai->destination);
    }
    return objects;
}

// Stands in for a level that did not load: an inactive root with only a start point, so the level
// lists keep an entry at this index. It has no road and no AI objects.
GameplayLevelObjects BuildMissingLevel(LevelId id, SceneObject& parent) {
    SceneObject& root = SceneObject::Create(fmt::format("Level {} (missing)", LevelIdText(id)), &parent);
    root.SetActive(false);
    SceneObject& start = SceneObject::Create("Start Point", &root);
    start.SetPosition({0.0f, 31.0f, 0.0f});
    return {&root, &start};
}

}  // namespace stuntway::game
