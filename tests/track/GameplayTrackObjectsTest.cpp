#include <gtest/gtest.h>

#include "core/ContentFolder.h"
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
#include "track/SpeicalPickups.h"

namespace stuntway::game {
namespace {

class GameplayTrackObjects : public stuntway::testing::EngineFixture {
protected:
    GameplayTrackObjects() {
        engine().AddSystem<PhysicsSystem>();
        level = LoadLevel({GameSetting::present, 0}, ContentFolder());
    }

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
    EXPECT_FALSE(root.ActiveSelf());
    const TrackLayout& layout = level->layout;
    int checkpoints = 0;
    int brakeZones = 0;
    int pickups = 0;
    for (const auto& volume : layout.volumes) {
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
        ASSERT_EQ(checkpoint->Object().ChildCount(), 1u);
        EXPECT_EQ(checkpoint->Object().Child(0)->Name(), "Respawn");
        EXPECT_TRUE(checkpoint->Object().GetComponent<BoxCollider>()->IsTrigger());
    }
    const auto platforms = All<PlatformBreakDown>(root);
    ASSERT_EQ(platforms.size(), layout.platforms.size());
    EXPECT_EQ(platforms[0]->itemType, ItemType::Glass);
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
    EXPECT_EQ(root.FindChild("Intro Path")->ChildCount(), layout.flyOver.size());
}

TEST_F(GameplayTrackObjects, AMissingLevelKeepsItsPlaceWithAStartPoint) {
    SceneObject& parent = Make("Levels");
    const GameplayLevelObjects objects = BuildMissingLevel({GameSetting::future, 7}, parent);
    EXPECT_FALSE(objects.root->ActiveSelf());
    EXPECT_TRUE(objects.start);
    EXPECT_EQ(objects.root->Name(), "Level future:7 (missing)");
}

}  // namespace
}  // namespace stuntway::game
