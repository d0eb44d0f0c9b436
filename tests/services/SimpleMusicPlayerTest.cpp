/*
 * Checks a music player with three clips on a null audio device. Steps wrap at both ends of the
 * list and move the title along, but start a clip only if one was already playing. The fixture
 * wires up the source, player and title and runs one frame; the tests then call the player
 * directly or feed it keys.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/ui/Text.h"
#include "services/SimpleMusicPlayer.h"
#include "support/EngineFixture.h"

namespace stuntway::game {
namespace {

class SimpleMusicPlayerTest : public testing::EngineFixture {
protected:
    SimpleMusicPlayerTest() {
        engine().AddSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
        SceneObject& object = Make("Player");
        source_ = &object.AddComponent<AudioSource>();
        player_ = &object.AddComponent<SimpleMusicPlayer>();
        title_ = &Make("Title").AddComponent<Text>();
        player_->displayText = title_;
        for (const char* name : {"first", "second", "third"}) {
            player_->list.push_back(AudioClip::Make({.name = name}, std::vector<float>(441, 0.1f)));
        }
        // The clips and title are in place before this frame, by whose end the player must have
        // found its source.
        RunFrames(1);
    }

    AudioSource* source_;
    SimpleMusicPlayer* player_;
    Text* title_;
};

TEST_F(SimpleMusicPlayerTest, TakesTheSourceOfItsObjectAndShowsTheFirstTitle) {
    EXPECT_EQ(player_->audioSource.Get(), source_);
    EXPECT_EQ(title_->text, "first");
}

TEST_F(SimpleMusicPlayerTest, StepsWrapAndOnlyChangeTheTitleWhenNothingPlays) {
    player_->Prev();
    EXPECT_EQ(player_->Index(), 2);
    EXPECT_EQ(title_->text, "third");
    EXPECT_FALSE(source_->IsPlaying());
    player_->Next();
    EXPECT_EQ(player_->Index(), 0);
    EXPECT_EQ(title_->text, "first");
}

TEST_F(SimpleMusicPlayerTest, StepsWhilePlayingPlayTheNextClip) {
    player_->Play();
    ASSERT_TRUE(source_->IsPlaying());
    player_->Next();
    EXPECT_EQ(source_->Clip()->Name(), "second");
    EXPECT_TRUE(source_->IsPlaying());
}

TEST_F(SimpleMusicPlayerTest, OutOfRangeOrEmptyEntriesLeaveItStopped) {
    player_->Play();
    // Past the three entries: the clip already playing must stop, and the index stays 0.
    player_->Play(7);
    EXPECT_FALSE(source_->IsPlaying());
    player_->list[1] = nullptr;
    player_->Play(1);
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_EQ(player_->Index(), 0);
}

TEST_F(SimpleMusicPlayerTest, KeysStepEitherWayAndEscapeQuits) {
    // Press and release each get a frame of their own, so a second press of the same key counts as
    // a new one.
    const auto press = [this](Key key) {
        engine().GetInput().FeedKey(key, true);
        RunFrames(1);
        engine().GetInput().FeedKey(key, false);
        RunFrames(1);
    };
    press(player_->nextKey);
    EXPECT_EQ(player_->Index(), 1);
    press(player_->prevKey);
    // From index 1, two steps back go to 0 and then wrap to 2.
    press(player_->prevKey);
    EXPECT_EQ(player_->Index(), 2);
    EXPECT_FALSE(engine().QuitRequested());
    press(Key::Escape);
    EXPECT_TRUE(engine().QuitRequested());
}

}  // namespace
}  // namespace stuntway::game
