/*
 * Checks how a loaded level becomes scene objects. Each test that builds a real level passes the
 * layout and the track art to BuildLevelObjects, then searches the resulting tree and compares it
 * with the layout it came from, so the layout is the source of the expected counts, positions and
 * paths. The tests look at the structure as built and run no frames. A last test covers the
 * placeholder that BuildMissingLevel makes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/ContentFolder.h"
#include "hud/SplineTweener.h"
#include "platform/anim/SplinePath.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CoasterRideSetter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameplayArt.h"
#include "scenes/GameplayTrackObjects.h"
#include "support/EngineFixture.h"
#include "track/BrakeZone.h"
#include "track/CheckPoint.h"
#include "track/DropZone.h"
#include "track/FinishPoint.h"
#include "track/PlatformBreakDown.h"
#include "track/PlatformObj.h"
#include "track/RacingLine.h"
#include "track/RollerCosterTrigger.h"
#include "track/SpeicalPickups.h"
#include "track/TriggerJumpFx.h"

namespace stuntway::game {
namespace {

class GameplayTrackObjects : public stuntway::testing::EngineFixture {
protected:
    // The physics system is added before a test builds objects, since the level brings colliders
    // and bodies. Loading may yield nothing, which is why tests that use the level assert it
    // before dereferencing.
    GameplayTrackObjects() {
        engine().AddSystem<PhysicsSystem>();
        level = LoadLevel({GameSetting::present, 4}, ContentFolder());
    }

    // Collects the components of one type from the whole tree below root. The true includes
    // inactive objects, which matters here because a built level starts with its root switched
    // off.
    template <class T>
    std::vector<T*> All(SceneObject& root) {
        std::vector<T*> found;
        root.GetComponentsInChildren<T>(found, true);
        return found;
    }

    std::optional<LoadedLevel> level;
};

TEST_F(GameplayTrackObjects, EveryPartOfTheLayoutBecomesAnObjectWithItsComponent) {
    ASSERT_TRUE(level);
    SceneObject& parent = Make("Levels");
    const GameplayLevelObjects objects =
        BuildLevelObjects(*level, SharedGameplayArt().TrackIn(GameSetting::present), parent);
    SceneObject& root = *objects.root;
    // A level is built switched off, so building it does not yet put it into play.
    EXPECT_FALSE(root.ActiveSelf());
    const TrackLayout& layout = level->layout;
    int checkpoints = 0;
    int brakeZones = 0;
    int pickups = 0;
    for (const auto& volume : layout.volumes) {
        // The comparison counts as 1 or 0, so each line adds one just for volumes of its kind.
        checkpoints += volume.kind == VolumeKind::CheckPoint;
        brakeZones += volume.kind == VolumeKind::BrakeZone;
        pickups += volume.kind == VolumeKind::Pickup;
    }
    EXPECT_EQ(All<CheckPoint>(root).size(), static_cast<std::size_t>(checkpoints));
    EXPECT_EQ(All<BrakeZone>(root).size(), static_cast<std::size_t>(brakeZones));
    EXPECT_EQ(All<SpeicalPickups>(root).size(), static_cast<std::size_t>(pickups));
    ASSERT_EQ(All<FinishPoint>(root).size(), 1u);
    ASSERT_EQ(All<DropZone>(root).size(), 1u);
    for (CheckPoint* checkpoint : All<CheckPoint>(root)) {
        // Fatal on failure, because Child(0) is read next. That only child is where a car is put
        // back.
        ASSERT_EQ(checkpoint->Object().ChildCount(), 1u);
        EXPECT_EQ(checkpoint->Object().Child(0)->Name(), "Respawn");
        EXPECT_TRUE(checkpoint->Object().GetComponent<BoxCollider>()->IsTrigger());
    }
    const auto platforms = All<PlatformBreakDown>(root);
    ASSERT_EQ(platforms.size(), layout.platforms.size());
    EXPECT_EQ(platforms[0]->itemType, ItemType::Glass);
    // The builder itself has attached one listener to the platform's event, before the test adds
    // anything.
    EXPECT_EQ(platforms[0]->triggerEnter.PersistentCount(), 1u);
    ASSERT_EQ(platforms[0]->pieces.size(), layout.platforms[0].pieces.size());
    for (const auto& piece : platforms[0]->pieces) {
        EXPECT_TRUE(piece->IsKinematic());
        EXPECT_TRUE(piece->Object().GetComponent<PlatformObj>());
    }
    auto* line = root.GetComponent<RacingLine>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points.size(), layout.racingLine.size());
    EXPECT_EQ(objects.start->Position(), layout.start.position);
    EXPECT_TRUE(root.FindChild("AI Start"));
    EXPECT_TRUE(root.FindChild("AI Destination"));
    ASSERT_TRUE(root.FindChild("Intro Path"));
    // The intro path has one child object for each point of the fly-over.
    EXPECT_EQ(root.FindChild("Intro Path")->ChildCount(), layout.flyOver.size());
}

// The road is drawn where its colliders are, in pieces of the map that each cast shadows: the
// pieces together span exactly the road and ramp solids.
TEST_F(GameplayTrackObjects, TheRoadIsDrawnInPiecesThatSpanItsSolids) {
    ASSERT_TRUE(level);
    SceneObject& parent = Make("Levels");
    SceneObject& root = *BuildLevelObjects(*level, SharedGameplayArt().TrackIn(GameSetting::present), parent).root;
    SceneObject* road = root.FindChild("Road Mesh");
    ASSERT_TRUE(road);
    // The bounds start inside out, so the first piece or corner replaces both ends.
    glm::vec3 drawnLow(1e9f), drawnHigh(-1e9f);
    const auto pieces = All<MeshRenderer>(*road);
    EXPECT_GT(pieces.size(), 1u);
    for (const MeshRenderer* piece : pieces) {
        EXPECT_TRUE(piece->CastsShadows()) << piece->Object().Name();
        // Mesh bounds are taken without the piece's transform and compared with solids in level
        // coordinates. This works as long as the road vertices are themselves stored in level
        // coordinates; giving pieces their own offsets would need the transform applied here.
        drawnLow = glm::min(drawnLow, piece->GetMesh()->GetBounds().min);
        drawnHigh = glm::max(drawnHigh, piece->GetMesh()->GetBounds().max);
    }
    glm::vec3 solidLow(1e9f), solidHigh(-1e9f);
    for (const Solid& solid : level->layout.solids) {
        if (solid.surface != SurfaceKind::Road && solid.surface != SurfaceKind::Ramp) continue;
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of corner pick the sign on x, y and z. Corner 5, binary 101,
            // gives (1, -1, 1). All eight are needed because a rotated box can have its extreme
            // point at any of them.
            const glm::vec3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
            const glm::vec3 at = solid.box.center + solid.box.rotation * (sign * solid.box.halfExtents);
            solidLow = glm::min(solidLow, at);
            solidHigh = glm::max(solidHigh, at);
        }
    }
    // The distance takes in all three axes, so their combined error must stay below 1 cm.
    EXPECT_LT(glm::length(drawnLow - solidLow), 0.01f);
    EXPECT_LT(glm::length(drawnHigh - solidHigh), 0.01f);
}

TEST_F(GameplayTrackObjects, JumpsCoastersAndTheIntroGetTheirComponentsPathsAndStations) {
    ASSERT_TRUE(level);
    const TrackLayout& layout = level->layout;
    // A layout without jumps or coasters would let the loops below pass without checking anything.
    ASSERT_FALSE(layout.jumps.empty());
    ASSERT_FALSE(layout.coasters.empty());
    SceneObject& parent = Make("Levels");
    SceneObject& root =
        *BuildLevelObjects(*level, SharedGameplayArt().TrackIn(GameSetting::present), parent).root;
    const auto jumps = All<TriggerJumpFx>(root);
    ASSERT_EQ(jumps.size(), layout.jumps.size());
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        // Jumps are matched to the layout by index, so the builder has to create them in layout
        // order.
        const TriggerJumpFx& jump = *jumps[i];
        EXPECT_EQ(jump.endingFx, layout.jumps[i].closing);
        EXPECT_EQ(jump.transitionSpeed, layout.jumps[i].transitionSpeed);
        ASSERT_EQ(jump.JumpCamPos.size(), layout.jumps[i].cameraStations.size());
        EXPECT_LT(glm::distance(jump.JumpCamPos[0]->Position(), layout.jumps[i].cameraStations[0].position), 1e-3f);
        ASSERT_TRUE(jump.splinePath);
        // The path must already have a follower when the level is built, or nothing would travel
        // along it.
        EXPECT_NE(jump.splinePath->FirstFollower(), nullptr);
        // A path runs from 0 to 1, so position 1 has to land on the last point of the arc.
        EXPECT_LT(glm::distance(jump.splinePath->PositionAt(1.0f), layout.jumps[i].arc.back()), 1e-3f);
        EXPECT_TRUE(jump.Object().GetComponent<BoxCollider>()->IsTrigger());
    }
    const auto coasters = All<RollerCosterTrigger>(root);
    ASSERT_EQ(coasters.size(), layout.coasters.size());
    for (RollerCosterTrigger* coaster : coasters) {
        // The ride is handed to the car before the trigger starts it.
        const auto& components = coaster->Object().Components();
        // Finds where a component sits in its object's list. The iterators it returns can be
        // compared with less-than, so a setter at index 1 and a trigger at index 2 pass, and the
        // reverse fails.
        const auto at = [&](const Component* c) {
            return std::find_if(components.begin(), components.end(), [c](const auto& p) { return p.get() == c; });
        };
        const auto* setter = coaster->Object().GetComponent<CoasterRideSetter>();
        ASSERT_NE(setter, nullptr);
        EXPECT_LT(at(setter), at(coaster));
    }
    const auto intros = All<SplineTweener>(root);
    ASSERT_EQ(intros.size(), 1u);
    ASSERT_TRUE(intros[0]->mySpline && intros[0]->myObject);
    EXPECT_LT(glm::distance(intros[0]->mySpline->PositionAt(1.0f), layout.flyOver.back()), 1e-3f);
    // The object that the intro moves along the spline is the one carrying the camera.
    EXPECT_NE(intros[0]->myObject->GetComponent<Camera>(), nullptr);
}

TEST_F(GameplayTrackObjects, AMissingLevelKeepsItsPlaceWithAStartPoint) {
    SceneObject& parent = Make("Levels");
    // A level that cannot be loaded still yields a root and a start point, so callers can treat it
    // like the others. The root's name carries the mode and number, which makes the gap easy to
    // spot in the scene tree.
    const GameplayLevelObjects objects = BuildMissingLevel({GameSetting::future, 7}, parent);
    EXPECT_FALSE(objects.root->ActiveSelf());
    EXPECT_TRUE(objects.start);
    EXPECT_EQ(objects.root->Name(), "Level future:7 (missing)");
}

}  // namespace
}  // namespace stuntway::game
