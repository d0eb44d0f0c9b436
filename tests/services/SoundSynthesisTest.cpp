// The start-up's sounds made off the main thread: in a headless run they arrive in the next
// frame, whatever the machine's speed.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "services/SoundAssetsManager.h"
#include "services/SoundSynthesis.h"
#include "services/StuntSounds.h"

namespace stuntway::game {
namespace {

TEST(SoundSynthesisTest, TheSoundsArriveInTheNextFrameOfAHeadlessRun) {
    Engine engine(EngineConfig{.headless = true});
    auto sounds = std::make_shared<SoundAssetsManager>();
    auto stunts = std::make_shared<StuntSounds>();
    SceneObject& audio = SceneObject::Create("Audio Manager");
    audio.AddComponent<SoundSynthesis>().Start(sounds, stunts);
    EXPECT_FALSE(sounds->buttonPress) << "the frame goes on while they are made";
    engine.RunFrames(1);
    ASSERT_TRUE(sounds->buttonPress);
    EXPECT_TRUE(sounds->mainMenu);
    EXPECT_TRUE(sounds->coinsSfx);
    EXPECT_TRUE(stunts->impact) << "the car's stunt sounds come with them";
    EXPECT_TRUE(stunts->respawn);
}

}  // namespace
}  // namespace stuntway::game
