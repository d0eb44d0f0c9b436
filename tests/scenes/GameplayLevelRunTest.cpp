// How the headless level watch reads a run from the game manager's events: damage the car
// survives is counted and the run goes on; damage that takes the last of its health ends it.
#include <gtest/gtest.h>

#include "scenes/GameplayLevelRun.h"
#include "track/TrackWorld.h"

namespace stuntway::game {
namespace {

using GameplayLevelWatchTest = testing::TrackWorld;

TEST_F(GameplayLevelWatchTest, OnlyDamageThatTakesTheLastHealthEndsTheRun) {
    auto& watch = engine().AddSystem<GameplayLevelWatch>(LevelId{GameSetting::present, 0});
    manager->currentHealth = database->playerMaxHealth - 15.0f;
    GameManager::DealDamage.Raise();
    EXPECT_FALSE(watch.Finished());
    EXPECT_FLOAT_EQ(watch.Result().healthLost, 15.0f);
    manager->currentHealth = 0.0f;
    GameManager::DealDamage.Raise();
    EXPECT_EQ(watch.Result().outcome, LevelRunOutcome::HealthOver);
}

}  // namespace
}  // namespace stuntway::game
