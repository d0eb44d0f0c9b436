/*
 * Exercises PlatformBreakDown, which leaves its pieces in place until a body tagged Player enters
 * it and then throws them outwards. The fixture builds the platform and its kinematic box pieces,
 * and the tests call OnTriggerEnter or playBreakSound directly instead of driving a car into it.
 * Results are read off the pieces in platform.pieces: kinematic flag, velocity, trigger flag and,
 * after simulated time, whether their objects are still active.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "platform/physics/Rigidbody.h"
#include "services/AudioManager.h"
#include "track/PlatformBreakDown.h"
#include "track/PlatformObj.h"

namespace stuntway::game {
namespace {

class BreakablePlatform : public testing::TrackWorld {
protected:
    // A platform at the origin with pieces at `positions`, each of its mass.
    PlatformBreakDown& MakePlatform(const std::vector<std::pair<glm::vec3, float>>& pieces,
                                    bool withObj = true) {
        SceneObject& object = Make("Platform");
        auto& platform = object.AddComponent<PlatformBreakDown>();
        for (const auto& [position, mass] : pieces) {
            SceneObject& piece = Make("Piece");
            piece.SetPosition(position);
            auto& body = piece.AddComponent<Rigidbody>();
            body.SetMass(mass);
            // Kinematic pieces hang in place without support, so a piece that is no longer
            // kinematic must have been released by the platform.
            body.SetKinematic(true);
            piece.AddComponent<BoxCollider>().SetSize(glm::vec3(1.0f, 0.2f, 1.0f));
            if (withObj) piece.AddComponent<PlatformObj>();
            // Pieces keep the order of the list, so tests can address the first entry as
            // pieces[0].
            platform.pieces.push_back(&body);
        }
        RunFrames(1);
        return platform;
    }
};

TEST_F(BreakablePlatform, GlassBreaksSilentlyWhenTheAudioPlayerHasNoClipTable) {
    PlatformBreakDown& platform = MakePlatform({{glm::vec3(0.0f), 1.0f}});
    platform.itemType = ItemType::Glass;
    auto& audio = Make("Audio Player").AddComponent<AudioManager>();
    audio.soundClips = nullptr;
    platform.playBreakSound();
    // Shows that the manager with the null table was the registered one, so the silent return was
    // not just a missing audio player.
    EXPECT_EQ(AudioManager::Instance.Get(), &audio);
}

// Only glass has a sound; plastic and platforms of no material break silently.
TEST_F(BreakablePlatform, OnlyGlassPlaysTheBreakSound) {
    MakeAudio();
    sounds->mirrorBreak = Clip("mirror break");
    PlatformBreakDown& platform = MakePlatform({{glm::vec3(0.0f), 1.0f}});
    for (const auto& [type, played] : {std::pair{ItemType::Glass, 1}, {ItemType::Plastic, 0}, {ItemType::None, 0}}) {
        platform.itemType = type;
        // Glass goes first and its sound may still be playing in the later rounds, so only the
        // difference counts.
        const int before = EffectsPlaying();
        platform.playBreakSound();
        EXPECT_EQ(EffectsPlaying() - before, played) << static_cast<int>(type);
    }
}

TEST_F(BreakablePlatform, ACarNotTaggedPlayerLeavesItIntact) {
    auto& platform = MakePlatform({{{1, 0, 0}, 10.0f}});
    int entered = 0;
    platform.triggerEnter.AddPersistentListener([&entered] { ++entered; });
    platform.OnTriggerEnter(Body("AiControlled"));
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(platform.pieces[0]->IsKinematic());
}

TEST_F(BreakablePlatform, PiecesAtTheSameDistanceFlyOffEquallyFastWhateverTheirMass) {
    // Both pieces lie 2 m from the origin, with masses 1 and 40. A push that ignored mass would
    // leave the second at a fortieth of the speed.
    auto& platform = MakePlatform({{{2, 0, 0}, 1.0f}, {{-2, 0, 0}, 40.0f}});
    platform.OnTriggerEnter(Body("Player"));
    const Rigidbody& light = *platform.pieces[0];
    const Rigidbody& heavy = *platform.pieces[1];
    EXPECT_FALSE(light.IsKinematic());
    const float lightSpeed = glm::length(light.Velocity());
    // Without this, two pieces that both stood still would pass the comparison below.
    EXPECT_GT(lightSpeed, 0.1f);
    EXPECT_NEAR(glm::length(heavy.Velocity()), lightSpeed, lightSpeed * 0.02f);
    EXPECT_GT(light.Velocity().x, 0.0f);
    EXPECT_LT(heavy.Velocity().x, 0.0f);
}

TEST_F(BreakablePlatform, BurstPiecesBecomeTriggersAndHideTwoSecondsLater) {
    auto& platform = MakePlatform({{{1, 0, 0}, 5.0f}, {{-1, 0, 0}, 5.0f}});
    int entered = 0;
    platform.triggerEnter.AddPersistentListener([&entered] { ++entered; });
    platform.OnTriggerEnter(Body("Player"));
    EXPECT_EQ(entered, 1);
    for (const auto& piece : platform.pieces) {
        EXPECT_TRUE(piece->Object().GetComponent<BoxCollider>()->IsTrigger());
    }
    // 1.9 s and then 0.2 s more bracket the two second delay from both sides.
    RunFor(1.9);
    EXPECT_TRUE(platform.pieces[0]->Object().ActiveSelf());
    RunFor(0.2);
    for (const auto& piece : platform.pieces) EXPECT_FALSE(piece->Object().ActiveSelf());
}

TEST_F(BreakablePlatform, PiecesStayWhileTheTimeScaleIsZero) {
    auto& platform = MakePlatform({{{1, 0, 0}, 5.0f}});
    platform.OnTriggerEnter(Body("Player"));
    Time::SetScale(0.0f);
    // Frames go by without game time, so the countdown must not advance. The 2.1 s after the scale
    // is restored then cover the whole delay.
    RunFor(5.0);
    EXPECT_TRUE(platform.pieces[0]->Object().ActiveSelf());
    Time::SetScale(1.0f);
    RunFor(2.1);
    EXPECT_FALSE(platform.pieces[0]->Object().ActiveSelf());
}

TEST_F(BreakablePlatform, APieceWithoutItsComponentBurstsButNeverHides) {
    auto& platform = MakePlatform({{{1, 0, 0}, 5.0f}}, false);
    platform.OnTriggerEnter(Body("Player"));
    EXPECT_FALSE(platform.pieces[0]->IsKinematic());
    RunFor(3.0);
    EXPECT_TRUE(platform.pieces[0]->Object().ActiveSelf());
    // The burst itself needs only the body; becoming a trigger and hiding both depend on
    // PlatformObj.
    EXPECT_FALSE(platform.pieces[0]->Object().GetComponent<BoxCollider>()->IsTrigger());
}

}  // namespace
}  // namespace stuntway::game
