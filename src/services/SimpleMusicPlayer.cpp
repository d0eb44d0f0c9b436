/*
 * Polls the keys once a frame and turns key and button steps into one wrapped move of `index`,
 * which playback and the title both read. A step while a clip sounds starts the new clip; a step
 * in silence changes only the selection and its title.
 */
#include "services/SimpleMusicPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

void SimpleMusicPlayer::OnFirstFrame() {
    if (!audioSource) audioSource = Object().GetComponent<AudioSource>();
    DisplayTitle();
}

void SimpleMusicPlayer::OnFrame() {
    const Input& input = Input::Main();
    if (input.Released(nextKey)) {
        Next();
    } else if (input.Released(prevKey)) {
        Prev();
    } else if (input.Released(Key::Escape)) {
        Engine::Current().RequestQuit();
    }
}

void SimpleMusicPlayer::Next() {
    Step(1);
}
void SimpleMusicPlayer::Prev() {
    Step(-1);
}

void SimpleMusicPlayer::Step(int by) {
    const int count = static_cast<int>(list.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second one: from 0 in a list of 3, a step of -1 gives -1, then 2.
    index = ((index + by) % count + count) % count;
    if (audioSource && audioSource->IsPlaying()) {
        Play(index);
    } else {
        DisplayTitle();
    }
}

void SimpleMusicPlayer::Play(int i) {
    if (!audioSource || list.empty()) return;
    Stop();
    // An empty entry or a bad index ends here, with the old clip already stopped and no new title
    // shown.
    if (i < 0 || i >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(i)]) return;
    audioSource->SetClip(list[static_cast<std::size_t>(i)]);
    audioSource->Play();
    index = i;
    DisplayTitle();
}

void SimpleMusicPlayer::Stop() {
    if (audioSource && !list.empty() && audioSource->IsPlaying()) audioSource->Stop();
}

void SimpleMusicPlayer::DisplayTitle() {
    if (!displayText || index < 0 || index >= static_cast<int>(list.size())) return;
    if (const auto& clip = list[static_cast<std::size_t>(index)]) displayText->text = clip->Name();
}

}  // namespace stuntway::game
